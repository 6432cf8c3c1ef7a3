#!/bin/sh
# A run stopped by a signal ends the normal way: its temporary data folder is removed, it says which signal
# stopped it, and it then ends by that signal (status 128 + N). Also for a closed pipe on its output.
# Usage: stop_signals.sh PROGRAM CONTENT WORK
set -u
program=$1 content=$2 work=$3
rm -rf "$work" && mkdir -p "$work/tmp" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for signal in INT TERM HUP PIPE; do
  # A background job of a non-interactive shell starts with SIGINT ignored; env gives it the default back.
  TMPDIR="$work/tmp" env --default-signal=INT "$program" --headless --seed 1 --scene Demo --content "$content" --max-seconds 1000000 \
    2>"$work/err-$signal" &
  pid=$!
  # Waited for as long as the app runs (a busy machine only makes it slower): it makes the folder, or it ends.
  until ls "$work/tmp" | grep -q kidlearn-run- || ! kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  ls "$work/tmp" | grep -q kidlearn-run- || fail "$signal: the app ended before its temporary data folder appeared"
  sleep 0.2
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  case $signal in INT) number=2 ;; TERM) number=15 ;; HUP) number=1 ;; PIPE) number=13 ;; esac
  [ "$status" -eq $((128 + number)) ] || fail "$signal: exit status $status, expected $((128 + number))"
  grep -q "kidlearn: stopped by SIG$signal" "$work/err-$signal" || fail "$signal: no 'stopped by' line"
  [ -z "$(ls "$work/tmp")" ] || fail "$signal: left $(ls "$work/tmp")"
done

# The reader of the log goes away: the next log line raises SIGPIPE and the run stops the same way.
TMPDIR="$work/tmp" "$program" --headless --seed 1 --scene Demo --content "$content" --max-seconds 1000000 2>&1 \
  | head -c 200 >/dev/null
[ -z "$(ls "$work/tmp")" ] || fail "closed pipe: left $(ls "$work/tmp")"

[ $failures -eq 0 ] && echo "stop signals: all passed"
exit $failures
