#!/usr/bin/env bash
# The Qt-free libraries' tests under AddressSanitizer and UndefinedBehaviorSanitizer.
exec "$(dirname "$0")/../sanitize.sh"
