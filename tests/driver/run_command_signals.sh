#!/usr/bin/env bash
# The run command stops its REST stand-in and removes its temporary folder however it ends: SIGTERM, SIGINT, a
# broken pipe (the reader of its output goes away), and the app's own end; a signal is passed on to the app.
#
#   run_command_signals.sh REPO BUILD_DIR WORK_DIR
#
# scripts/run runs with KIDLEARN_RUN_NO_BUILD=1 on BUILD_DIR's programs and TMPDIR inside WORK_DIR. Every process a
# run starts inherits the write end of a pipe of this test's own (fd 7): once the last of them has ended the read
# end reads its end, so "nothing left running" is waited for on that pipe, never by looking through the machine's
# processes. The app gets its own --data-dir under WORK_DIR.
#
# Every wait is fitted to this run's pace (docs/driver.md, "Time limits"): the app's own end comes first and is
# timed, and a later wait gives up only after many times that (at least 30 s). A busy machine makes the test slower,
# not failed.
set -uo pipefail
# Background jobs in their own process groups and with the default reaction to SIGINT, as a command typed at a
# terminal has (a script's background job would ignore SIGINT).
set -m
repo="$1" build="$2" work="$3"
rm -rf "$work"
mkdir -p "$work/tmp"
# Far more driver time than a case lasts: the app is still running when the signal comes.
for _ in $(seq 1 40); do echo "wait 86400"; done >"$work/long.script"
echo "wait 1" >"$work/short.script"
mkfifo "$work/alive"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

now_ms() { echo $((${EPOCHREALTIME//[!0-9]/} / 1000)); }

# Until the reference run has been timed: only ctest's own limit.
limit_ms=$((24 * 3600 * 1000))

# The pipe every process of the next run inherits: fd 7 its write end (opened read-write, so neither open waits for
# the other end), fd 8 its read end. The caller closes this shell's fd 7 once the run has started.
open_alive() { exec 7<>"$work/alive" 8<"$work/alive"; }

# The processes still holding the run's pipe (bash's own tests, no program started per process).
leftovers() {
  local fd args
  for fd in /proc/[0-9]*/fd/7; do
    [ "$fd" -ef "$work/alive" ] || continue
    fd="${fd#/proc/}"
    mapfile -d '' args <"/proc/${fd%%/*}/cmdline" 2>/dev/null
    echo "${fd%%/*} ${args[*]}"
  done
}

# Waits for the app's first driver line in LOG (it is running its script) while the run PID lives.
wait_for_app() {
  local pid="$1" log="$2" started
  started="$(now_ms)"
  until grep -qF "driver: $work/long.script:1: " "$log" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || return 1
    [ $(($(now_ms) - started)) -lt "$limit_ms" ] || return 1
    sleep 0.05
  done
}

check_clean() {
  local name="$1" left seconds
  exec 7>&-
  # Every process of the run has ended: the pipe's end comes at once (waited for only while one is still ending).
  seconds="$((limit_ms / 1000)).$((limit_ms % 1000 / 100))"
  if read -r -t "$seconds" -u 8 _; [ $? -gt 128 ]; then
    left="$(leftovers)"
    fail "$name: processes left running after ${seconds} s: $left"
    # They were started by this test: stop them by their ids.
    while read -r pid _; do kill -KILL "$pid" 2>/dev/null; done <<<"$left"
  fi
  exec 8<&-
  if compgen -G "$work/tmp/kidlearn-demo-*" >/dev/null; then
    fail "$name: the run's temporary folder was left: $(ls "$work/tmp")"
    rm -rf "$work"/tmp/kidlearn-demo-*
  fi
}

# The run command (env execs it, so a background job's $! is the script itself), then the app's script.
run=(env TMPDIR="$work/tmp" KIDLEARN_RUN_NO_BUILD=1 KIDLEARN_RUN_BUILD_DIR="$build"
     "$repo/scripts/run" --with-standin --seed 1 --scene Demo --data-dir "$work/data" --script)

# The app's own end, timed: this run's pace. Each later wait may take 20 times as long.
open_alive
started="$(now_ms)"
"${run[@]}" "$work/short.script" >"$work/end.log" 2>&1
status=$?
reference_ms=$(($(now_ms) - started))
[ "$status" -eq 0 ] || fail "normal end: exit status $status: $(cat "$work/end.log")"
limit_ms=$((20 * reference_ms))
[ "$limit_ms" -ge 30000 ] || limit_ms=30000
echo "run command: the app's own end took ${reference_ms} ms; each wait gives up after ${limit_ms} ms"
check_clean "normal end"

# A signal to the script while the app runs: passed on, everything stopped, the exit status of that signal.
for signal in TERM INT; do
  open_alive
  "${run[@]}" "$work/long.script" >"$work/$signal.log" 2>&1 &
  script_pid=$!
  exec 7>&-
  if ! wait_for_app "$script_pid" "$work/$signal.log"; then
    fail "SIG$signal: the app never started: $(cat "$work/$signal.log")"
  fi
  kill -"$signal" "$script_pid" 2>/dev/null
  wait "$script_pid"
  status=$?
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" -eq "$expected" ] || fail "SIG$signal: exit status $status, expected $expected"
  grep -q "run: passing SIG$signal on to the app" "$work/$signal.log" || fail "SIG$signal: not passed on to the app"
  grep -q "run: stopping the REST stand-in" "$work/$signal.log" || fail "SIG$signal: the stand-in was not stopped"
  check_clean "SIG$signal"
done

# A broken pipe: the reader goes away once the app runs; the app and then the script meet the closed pipe.
open_alive
"${run[@]}" "$work/long.script" 2>&1 | awk '/run: running/ { exit }' 7>&-
check_clean "broken pipe"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "run command: every way out stopped the stand-in and removed the folder"
