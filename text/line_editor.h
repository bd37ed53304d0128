#ifndef ABENTEUER_TEXT_LINE_EDITOR_H
#define ABENTEUER_TEXT_LINE_EDITOR_H

// Line editing with a history at a terminal, through libedit (BSD licence):
// the arrow keys move within the line and bring back earlier commands.

#include "textgame.h"

class EditedLines : public LineEditor {
  public:
    EditedLines();
    ~EditedLines() override;
    EditedLines(const EditedLines&) = delete;
    EditedLines& operator=(const EditedLines&) = delete;
    std::optional<std::string> read(const std::string& prompt, bool remember) override;
};

#endif
