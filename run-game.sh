#!/usr/bin/env bash
# Installs what building and playing need, builds the game and its world
# where they are missing or out of date, then starts the game in this
# repository's own world.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh game
exec build/abenteuer
