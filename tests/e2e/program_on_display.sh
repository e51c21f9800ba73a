# What the tests that work rbtk.exe on the X display share; sourced after
# setting TEST_NAME. WORK is a temporary folder, removed at exit together
# with the program whose process is PROGRAM_PID, if it still runs. A test
# may define on_failure to show more when it fails.

WORK=$(mktemp -d)
PROGRAM_PID=""
cleanup() {
  if [[ -n $PROGRAM_PID ]] && kill -0 "$PROGRAM_PID" 2>/dev/null; then kill "$PROGRAM_PID" || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# Linux paths as Wine names them: drive Z: is the root.
wine_path() { printf 'Z:%s' "${1//\//\\}"; }

fail() {
  echo "$TEST_NAME: $*" >&2
  if declare -F on_failure >/dev/null; then on_failure; fi
  exit 1
}

# Waits up to RBTK_TIMEOUT seconds (default 30; an emulated 32-bit Wine
# needs longer) for `condition` to hold.
wait_for() {
  local until=$((SECONDS + ${RBTK_TIMEOUT:-30}))
  while ((SECONDS < until)); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  fail "gave up waiting for: $1"
}
