# Shared by the kelvo-cli scenarios, sourced with the scenario's arguments
# (home directory, source directory): CLI, a scratch directory TMP removed at
# exit, fail, and expect_error.
set -u
CLI="$1/kelvo-cli"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# expect_error WHAT COMMAND ARGS...: the kelvo-cli command fails with a message.
expect_error() {
  local what=$1
  shift
  "$CLI" "$@" > /dev/null 2> "$TMP/err" && fail "$what: exit 0"
  [ -s "$TMP/err" ] || fail "$what: no message"
}
