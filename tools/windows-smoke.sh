#!/bin/bash
# Smoke test of the Windows build under wine and Xvfb, run by tools/windows-build.sh:
#   tools/windows-smoke.sh VERSION
# Needs build-win/Corvane/ and the Linux reference in build-win/linux. Leaves its
# files, the screenshot included, in build-win/smoke.
set -euo pipefail

readonly WINE=/usr/lib/wine/wine64
readonly KEY='HKCU\Software\Brenmoor\Corvane'

log() { printf '== %s\n' "$*" >&2; }
fail() { printf 'windows-smoke: FAILED: %s\n' "$*" >&2; exit 1; }

# The Linux path as wine's Z: drive shows it.
win_path() { printf 'Z:%s' "${1//\//\\}"; }

# The same stored options for both builds, each with its own stand-in x264.
# $1: the Windows x264 path; $2: the Linux one.
OTHER_PARAMS='--bluray-compat --level 4.1 --open-gop --slices 4 --colorprim "bt709" --transfer "bt709" --colormatrix "bt709" --b-pyramid none --tcfile-in zeit-ä.txt'
write_settings() {
  local reg=$SMOKE/settings.reg escaped=${OTHER_PARAMS//\"/\\\"}
  local winx264=${1//\\/\\\\}
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Brenmoor\\Corvane]\r\n"edX264.Text"="%s"\r\n"edBitrate264.Value"="12000"\r\n"cmbSpeed264.ItemIndex"="3"\r\n"OtherParams"="%s"\r\n' \
    "$winx264" "$escaped" | iconv -f UTF-8 -t UTF-16 > "$reg"
  $WINE regedit /s "$(win_path "$reg")"
  mkdir -p "$XDG_CONFIG_HOME/Brenmoor"
  printf '[General]\nedX264.Text=%s\nedBitrate264.Value=12000\ncmbSpeed264.ItemIndex=3\nOtherParams="%s"\n' \
    "$2" "$escaped" > "$XDG_CONFIG_HOME/Brenmoor/Corvane.conf"
}

# Waits up to $2 seconds for a top-level window whose name starts with $1; prints the name.
wait_for_window() {
  local name
  for _ in $(seq "$2"); do
    name=$(xwininfo -root -tree | sed -n "s/^ *0x[0-9a-f]* \"\\($1[^\"]*\\)\".*/\\1/p" | head -n1)
    [ -n "$name" ] && { printf '%s' "$name"; return 0; }
    sleep 1
  done
  return 1
}

check_window_and_registry() {
  local version=$1 caption pid listing
  log "window: wine Corvane.exe"
  (cd "$WORK" && exec $WINE "$APP/Corvane.exe") &
  pid=$!
  caption=$(wait_for_window Corvane 90) || fail "no Corvane window within 90 s"
  [ "$caption" = "Corvane $version" ] || fail "caption \"$caption\", not \"Corvane $version\""
  sleep 3 # let it paint
  import -window root "$SMOKE/window.png"
  log "caption \"$caption\"; screenshot $SMOKE/window.png"
  # Without /f, taskkill asks the window to close, as its close button does.
  $WINE taskkill /im Corvane.exe >/dev/null
  for _ in $(seq 60); do kill -0 "$pid" 2>/dev/null || break; sleep 1; done
  kill -0 "$pid" 2>/dev/null && fail "Corvane did not end after being asked to close"
  wait "$pid" || true
  listing=$($WINE reg query "$KEY" | tr -d '\r')
  printf '%s\n' "$listing" > "$SMOKE/registry.txt"
  local entries
  entries=$(grep -cE '^ +[A-Za-z0-9]+\.(Text|Checked|ItemIndex|Value) ' <<<"$listing" || true)
  [ "$entries" = 58 ] || fail "$KEY holds $entries control properties, not 58"
  for name in Left Top OtherParams OtherParams265 OtherParamsHDR OtherParamsDV; do
    grep -qE "^ +$name " <<<"$listing" || fail "$KEY lacks $name"
  done
  grep -qE '^ +edBitrate264\.Value +REG_[A-Z]+ +12000$' <<<"$listing" \
    || fail "edBitrate264.Value did not keep 12000 through a run"
  log "registry: $KEY holds the position, the 58 properties and the 4 parameter texts"
}

# The stream check and the queue run on Windows too: the 64x48 clip fails Blu-ray; a
# job added to the empty queue waits, the runner runs it through cmd, and it is done.
check_commands() {
  local rc=0 out=$SMOKE/queue
  log "check: Corvane.exe check clip.mkv --disc bd"
  (cd "$WORK" && $WINE "$APP/Corvane.exe" check clip.mkv --disc bd) > "$SMOKE/check.txt" 2>&1 || rc=$?
  [ "$rc" = 1 ] || fail "check exited $rc, not 1: $(cat "$SMOKE/check.txt")"
  grep -q 'FAILS' "$SMOKE/check.txt" || fail "check printed no failing row: $(cat "$SMOKE/check.txt")"
  queue() {
    local name=$1
    shift
    log "queue: Corvane.exe $*"
    (cd "$WORK" && CORVANE_RECORD=$(win_path "$SMOKE/rec-queue") $WINE "$APP/Corvane.exe" "$@") \
      > "$out-$name.txt" 2>&1 || fail "$* failed: $(cat "$out-$name.txt")"
    tr -d '\r' < "$out-$name.txt"
  }
  mkdir -p "$SMOKE/rec-queue"
  queue empty --queue-list | grep -q '^The queue in .* is empty\.$' \
    || fail "the new queue is not empty: $(cat "$out-empty.txt")"
  queue add 264 in.y4m out-q.264 --queue --force | grep -q '^Queued in ' || fail "no job queued"
  queue waiting --queue-list | grep -qE '^1 +264 +in\.y4m +out-q\.264 +waiting *$' \
    || fail "the queued job is not listed as waiting: $(cat "$out-waiting.txt")"
  queue run --run-queue > /dev/null
  queue done --queue-list | grep -qE '^1 +264 +in\.y4m +out-q\.264 +done +0 ' \
    || fail "the queued job did not end done with status 0: $(cat "$out-done.txt")"
  [ "$(ls "$SMOKE/rec-queue" | wc -l)" = 2 ] || fail "the queued job did not run x264 twice"
  log "queue: the job waited, ran through cmd (two x264 passes) and is done"
}

# The Info page on the clip: started on the x264 page with the clip as input, the
# page's "i" pressed through its Alt shortcut. The screenshot is to be looked at.
show_info_page() {
  local pid window
  log "Info page: wine Corvane.exe 264 clip.mkv out.264, Alt+I"
  (cd "$WORK" && exec $WINE "$APP/Corvane.exe" 264 clip.mkv out.264) &
  pid=$!
  wait_for_window Corvane 90 >/dev/null || fail "no Corvane window within 90 s"
  # The window may be listed a moment before it can take the focus.
  local pressed=
  for _ in $(seq 30); do
    window=$(xdotool search --onlyvisible --name '^Corvane' 2>/dev/null | head -n1 || true)
    if [ -n "$window" ] && xdotool windowfocus --sync "$window" key alt+i 2>/dev/null; then
      pressed=1
      break
    fi
    sleep 1
  done
  [ -n "$pressed" ] || fail "could not press Alt+I in the Corvane window"
  sleep 5
  import -window root "$SMOKE/info.png"
  $WINE taskkill /im Corvane.exe >/dev/null
  for _ in $(seq 60); do kill -0 "$pid" 2>/dev/null || break; sleep 1; done
  wait "$pid" || true
  log "screenshot of the Info page: $SMOKE/info.png"
}

# The job printed by the Windows build for INPUT against the pure cmd writer fed
# with the Linux build's command lines for the same options.
check_print() {
  local input=$1 cp=$2 winx264=$3 linx264=$4 line out=$SMOKE/printed-$1
  # --force: the stream guard would stop a job on the tiny clip, not a Blu-ray format.
  log "print: Corvane.exe 264 $input out.264 --encode --force --print"
  (cd "$WORK" && $WINE "$APP/Corvane.exe" 264 "$input" out.264 --encode --force --print) \
    > "$out.cmd" 2> "$out.err" || fail "--print failed: $(cat "$out.err")"
  (cd "$WORK" && "$LINUX_APP" 264 "$input" out.264 --encode --force --print) > "$out.sh" 2>/dev/null \
    || fail "the Linux build's --print failed"
  # The Linux job in cmd's words: pushd for cd, a status test after every command,
  # Z: paths, and the parameter text as typed (sh quotes its non-ASCII word).
  local winwork dir rest stop='if %ERRORLEVEL% neq 0 exit /b 1'
  winwork=$(win_path "$WORK")
  {
    echo '@echo off'
    while IFS= read -r line; do
      case $line in
        '#!/bin/sh' | 'set -e') ;;
        "cd -- "*" || exit 1")
          dir=${line#cd -- }
          printf 'pushd %s\n%s\n' "$(win_path "${dir% || exit 1}")" "$stop" ;;
        "$linx264 "*)
          rest=${line#"$linx264"}
          rest=${rest//"'zeit-ä.txt'"/zeit-ä.txt}
          rest=${rest//"$WORK/"/"$winwork\\"}
          printf '%s%s\n%s\n' "$winx264" "$rest" "$stop" ;;
        *) fail "the Linux job has a line the comparison does not know: $line" ;;
      esac
    done < "$out.sh"
  } | "$CMD_JOB_BYTES" "$cp" > "$out.expected.cmd"
  cmp "$out.expected.cmd" "$out.cmd" || fail "printed job differs from the cmd writer's"
  grep -q $'\r$' "$out.cmd" || fail "no CR LF in the printed job"
  log "printed job equals the cmd writer's ($(wc -l < "$out.cmd") lines, code page $cp)"
}

# Arguments after argv[0], NUL-separated, one record a line in sorted order; the
# Linux build's absolute paths as wine's Z: drive shows them.
records() {
  python3 - "$1" "$2" <<'EOF'
import pathlib, sys
folder, skip = pathlib.Path(sys.argv[1]), int(sys.argv[2])
def seen(arg):
    return b"Z:" + arg.replace(b"/", b"\\") if arg.startswith(b"/") else arg
rows = sorted(repr([seen(a) for a in f.read_bytes().split(b"\0")[skip:-1]]) for f in folder.glob("*.rec"))
print("\n".join(rows))
EOF
}

# An x264 encode run here under wine's cmd against the Linux build's, same options.
check_here() {
  log "here: Corvane.exe 264 in.y4m out-ä.264 --encode --force --here"
  mkdir -p "$SMOKE/rec-win" "$SMOKE/rec-linux"
  (cd "$WORK" && CORVANE_RECORD=$(win_path "$SMOKE/rec-win") \
     $WINE "$APP/Corvane.exe" 264 in.y4m out-ä.264 --encode --force --here) > "$SMOKE/here.out" 2>&1 \
    || fail "--here failed: $(cat "$SMOKE/here.out")"
  (cd "$WORK" && REC=$SMOKE/rec-linux "$LINUX_APP" 264 in.y4m out-ä.264 --encode --force --here) \
    > "$SMOKE/here-linux.out" 2>&1 || fail "the Linux build's --here failed"
  records "$SMOKE/rec-win" 1 > "$SMOKE/args-win.txt"
  records "$SMOKE/rec-linux" 0 > "$SMOKE/args-linux.txt"
  [ -s "$SMOKE/args-linux.txt" ] || fail "the Linux job ran no x264"
  diff "$SMOKE/args-linux.txt" "$SMOKE/args-win.txt" || fail "x264 got other arguments under wine"
  log "x264 under wine's cmd got the Linux build's arguments ($(wc -l < "$SMOKE/args-win.txt") runs)"
}

main() {
  cd "$(dirname "$0")/.."
  local version=$1 display xvfb cp
  SMOKE=$PWD/build-win/smoke WORK=$PWD/build-win/smoke/work APP=$PWD/build-win/Corvane
  LINUX_APP=$PWD/build-win/linux/app/corvane CMD_JOB_BYTES=$PWD/build-win/linux/CmdJobBytes
  rm -rf "$SMOKE" && mkdir -p "$WORK" "$SMOKE/tools"
  export WINEPREFIX=$SMOKE/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' LC_ALL=C.UTF-8
  export XDG_CONFIG_HOME=$SMOKE/linux-config
  display=:$((70 + $$ % 20))
  Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
  xvfb=$!
  trap "/usr/lib/wine/wineserver -k 2>/dev/null; kill $xvfb 2>/dev/null || true" EXIT
  export DISPLAY=$display
  $WINE wineboot --init >/dev/null 2>&1
  # Xvfb has no window manager: wine draws the title bar, so the screenshot shows the caption.
  $WINE reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
  # This machine has none of Windows' interface fonts, and wine's stand-in for them is
  # a math font whose glyph boxes are four lines tall; a line edit centres its text by
  # those boxes and draws it above the field. Windows has them; here a plain sans stands in.
  local font
  for font in Tahoma 'MS Shell Dlg' 'MS Shell Dlg 2' 'Segoe UI'; do
    $WINE reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /d 'DejaVu Sans' /f >/dev/null
  done
  # The Info page's report is set in Windows' fixed fonts.
  for font in Consolas 'Courier New'; do
    $WINE reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /d 'DejaVu Sans Mono' /f >/dev/null
  done

  # Stand-ins for x264: the MinGW recorder of the tests, and a Linux one alike.
  x86_64-w64-mingw32-g++ -std=c++17 -municode -static -O1 tests/commands/WinArgRecorder.cpp \
    -o "$SMOKE/tools/x264.exe"
  printf '#!/bin/sh\nprintf "%%s\\0" "$@" > "$REC/$$.rec"\n' > "$SMOKE/tools/x264"
  chmod +x "$SMOKE/tools/x264"
  : > "$WORK/in.y4m"
  local winx264
  winx264=$(win_path "$SMOKE/tools/x264.exe")
  write_settings "$winx264" "$SMOKE/tools/x264"
  cp=$($WINE "$SMOKE/tools/x264.exe" --codepages | tr -d '\r' | cut -d' ' -f2)

  check_window_and_registry "$version"
  check_print in.y4m "$cp" "$winx264" "$SMOKE/tools/x264"
  if [ -f "$APP/MediaInfo_x32.dll" ]; then
    # Auto-detect reads the clip through MediaInfo: its frame rate reaches the job.
    ffmpeg -v error -f lavfi -i testsrc=d=0.2:r=50:s=64x48 -c:v libx264 "$WORK/clip.mkv"
    check_print clip.mkv "$cp" "$winx264" "$SMOKE/tools/x264"
    grep -q -- '--fps 50/1' "$SMOKE/printed-clip.mkv.cmd" || fail "MediaInfo found no frame rate"
  else
    log "MediaInfo_x32.dll not shipped: auto-detect and the Info page do nothing, as without the library"
  fi
  check_here
  # Last: the window saves the frame rate it detected, which the jobs above must not see.
  if [ -f "$APP/MediaInfo_x32.dll" ]; then
    check_commands
    show_info_page
  fi
  log "smoke test passed"
}

main "$@"
