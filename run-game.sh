#!/usr/bin/env bash
# Installs and builds what is missing, then starts the game in this
# repository's own world.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
exec build/abenteuer
