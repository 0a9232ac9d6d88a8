#!/usr/bin/env bash
# A short run of each fuzz target from its seed corpus.
exec "$(dirname "$0")/../fuzz.sh" 30
