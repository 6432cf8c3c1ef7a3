#!/usr/bin/env bash
# The run command stops its REST stand-in and removes its temporary folder however it ends: SIGTERM, SIGINT, a
# broken pipe (the reader of its output goes away), and the app's own end; a signal is passed on to the app.
#
#   run_command_signals.sh REPO BUILD_DIR WORK_DIR
#
# scripts/run runs with KIDLEARN_RUN_NO_BUILD=1 on BUILD_DIR's programs and TMPDIR inside WORK_DIR, so every process
# it starts names WORK_DIR on its command line (the app's script, the stand-in's ready file): after each case no
# process may name it and no kidlearn-demo-* folder may be left. The app gets its own --data-dir under WORK_DIR.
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

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The processes (other than this test's own shells) whose command line names the work folder.
leftovers() {
  local pid cmdline
  for pid in /proc/[0-9]*; do
    pid="${pid#/proc/}"
    cmdline="$({ tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null)" || continue
    case "$cmdline" in
      *run_command_signals.sh*) ;;
      *"$work"*) echo "$pid $cmdline" ;;
    esac
  done
}

app_running() { leftovers | grep -q "program/kidlearn .*long.script"; }

# Waits (at most 20 s) until the app of the run has started.
wait_for_app() {
  for _ in $(seq 1 400); do
    app_running && return 0
    sleep 0.05
  done
  return 1
}

check_clean() {
  local name="$1" left
  # A process that is ending can stay listed for a moment on a loaded machine: give it up to 5 s.
  for _ in $(seq 1 50); do
    left="$(leftovers)"
    [ -z "$left" ] && break
    sleep 0.1
  done
  if [ -n "$left" ]; then
    fail "$name: processes left running: $left"
    # They were started by this test: stop them by their ids.
    while read -r pid _; do kill -KILL "$pid" 2>/dev/null; done <<<"$left"
  fi
  if compgen -G "$work/tmp/kidlearn-demo-*" >/dev/null; then
    fail "$name: the run's temporary folder was left: $(ls "$work/tmp")"
    rm -rf "$work"/tmp/kidlearn-demo-*
  fi
}

# The run command (env execs it, so a background job's $! is the script itself), then the app's script.
run=(env TMPDIR="$work/tmp" KIDLEARN_RUN_NO_BUILD=1 KIDLEARN_RUN_BUILD_DIR="$build"
     "$repo/scripts/run" --with-standin --seed 1 --scene Demo --data-dir "$work/data" --script)

# A signal to the script while the app runs: passed on, everything stopped, the exit status of that signal.
for signal in TERM INT; do
  "${run[@]}" "$work/long.script" >"$work/$signal.log" 2>&1 &
  script_pid=$!
  if ! wait_for_app; then
    fail "SIG$signal: the app never started"
  fi
  kill -"$signal" "$script_pid"
  wait "$script_pid"
  status=$?
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" -eq "$expected" ] || fail "SIG$signal: exit status $status, expected $expected"
  grep -q "run: passing SIG$signal on to the app" "$work/$signal.log" || fail "SIG$signal: not passed on to the app"
  grep -q "run: stopping the REST stand-in" "$work/$signal.log" || fail "SIG$signal: the stand-in was not stopped"
  check_clean "SIG$signal"
done

# A broken pipe: the reader goes away once the app runs; the app and then the script meet the closed pipe.
"${run[@]}" "$work/long.script" 2>&1 | awk '/run: running/ { exit }'
check_clean "broken pipe"

# The app's own end.
"${run[@]}" "$work/short.script" >"$work/end.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "normal end: exit status $status"
check_clean "normal end"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "run command: every way out stopped the stand-in and removed the folder"
