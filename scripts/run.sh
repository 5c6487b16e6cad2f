#!/usr/bin/env bash
# Builds the monitor and starts it. Without arguments it starts the unit simulator with one unit
# and watches it on COM1; with arguments they go to the monitor unchanged (e.g. -x3 --com 3=/dev/ttyUSB0).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZM_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target zentrik-monitor zentrik-sim
monitor="$build/src/zentrik-monitor"
run() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: running under xvfb-run (set QT_QPA_PLATFORM=offscreen to run headless)." >&2
    xvfb-run -a "$@"
  else
    "$@"
  fi
}
if [ $# -gt 0 ]; then
  run "$monitor" "$@"
  exit $?
fi
link="${TMPDIR:-/tmp}/zentrik-sim-$$-unit1"
"$build/tools/zentrik-sim" --units 1 --link "$link" &
sim=$!
mon=
# Whatever ends this script ends the simulator and the monitor with it.
cleanup() { kill $mon $sim 2>/dev/null || true; pkill -P "${mon:-0}" 2>/dev/null || true; }
trap cleanup EXIT
trap 'exit 130' INT TERM
for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
run "$monitor" -x1 --com "1=$link" &
mon=$!
wait $mon
