#!/usr/bin/env bash
# Ctrl+C in the terminal still ends a program in a real window: the window
# layer leaves SIGINT alone. With job control on, the program starts with
# SIGINT at its default.
source "$(dirname "$0")/window_lib.sh"

start_display
set -m
start_program cross_product "$(title_of cross_product)"
kill -INT "$PROGRAM_PID"
expect_exit 130
