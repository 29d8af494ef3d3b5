# Sourced by the shell checks: a scratch folder removed at exit, and fail,
# which says what went wrong and marks the run failed (exit $failed at the end).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
