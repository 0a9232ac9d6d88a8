#!/usr/bin/env bash
# A print server of the tests' own, so that the print tests go through a real
# CUPS scheduler and never see (or use) the machine's own queues.
#   cupsd.sh start DIR   starts cupsd -f with its configuration, spool and
#                        socket in DIR and adds two PDF queues:
#                          zero     the whole sheet printable (the PPD of
#                                   printer-driver-cups-pdf)
#                          margins  printable area 18 pt left and right,
#                                   36 pt top and bottom; A3, B4 and A4 only
#                        and a driverless queue, as a home inkjet is set up:
#                          ink      IPP Everywhere to an emulated printer
#                                   (ippeveprinter) that takes PDF, lists A4
#                                   and A3 with 3 mm margins and A4 also
#                                   borderless, resolution 300 or 600 dpi
#                                   (600 its default), and refuses any other
#                                   paper
#                        Each queue writes what it prints to DIR/out/QUEUE.pdf.
#   cupsd.sh stop DIR    stops them and removes DIR.
# Clients reach it with CUPS_SERVER=DIR/cups.sock.
set -euo pipefail
action=$1
dir=$2

# Ends the processes this script started, by the ids it wrote down: all
# asked at once, then each waited for (a few seconds at most).
end_started() {
  local file pid pids=()
  for file in "$@"; do
    [ -f "$file" ] || continue
    pid=$(cat "$file")
    kill "$pid" 2>/dev/null && pids+=("$pid")
  done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
}

stop() {
  end_started "$dir/cupsd.pid" "$dir/ippeveprinter.pid" "$dir/dbus.pid"
  rm -rf "$dir"
}

# The queue with real margins: a PPD of our own. Page sizes in points; PPD's
# "B4" is the JIS size.
margins_ppd() {
  cat <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "FWMARGIN.PPD"
*Manufacturer: "Foldwise"
*Product: "(Foldwise test printer)"
*ModelName: "Foldwise margins"
*ShortNickName: "Foldwise margins"
*NickName: "Foldwise margins"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/pdf 0 gziptoany"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A3/A3: "<</PageSize[842 1191]>>setpagedevice"
*PageSize B4/B4 (JIS): "<</PageSize[729 1032]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A3/A3: "<</PageSize[842 1191]>>setpagedevice"
*PageRegion B4/B4 (JIS): "<</PageSize[729 1032]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A3/A3: "18 36 824 1155"
*ImageableArea B4/B4 (JIS): "18 36 711 996"
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension A3/A3: "842 1191"
*PaperDimension B4/B4 (JIS): "729 1032"
*PaperDimension A4/A4: "595 842"
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 10 AnySetup *Resolution
*DefaultResolution: 600dpi
*Resolution 300dpi/300 dpi: "<</HWResolution[300 300]>>setpagedevice"
*Resolution 600dpi/600 dpi: "<</HWResolution[600 600]>>setpagedevice"
*CloseUI: *Resolution
PPD
}

# The emulated inkjet's attributes, in hundredths of a millimetre. It takes
# PDF, so what it receives is what the scheduler's own filter (pdftopdf) made
# of the job: page size, placement and scaling as a real printer gets them.
ink_conf() {
  local col size a4 a3
  col() { echo "{ MEMBER collection media-size { MEMBER integer x-dimension $1 MEMBER integer y-dimension $2 } MEMBER integer media-bottom-margin $3 MEMBER integer media-left-margin $3 MEMBER integer media-right-margin $3 MEMBER integer media-top-margin $3 }"; }
  size() { echo "{ MEMBER integer x-dimension $1 MEMBER integer y-dimension $2 }"; }
  cat <<CONF
ATTR text printer-make-and-model "Foldwise test inkjet"
ATTR mimeMediaType document-format-supported application/pdf
ATTR keyword media-supported iso_a4_210x297mm,iso_a3_297x420mm
ATTR keyword media-default iso_a4_210x297mm
ATTR collection media-size-supported $(size 21000 29700),$(size 29700 42000)
ATTR collection media-col-database $(col 21000 29700 300),$(col 21000 29700 0),$(col 29700 42000 300)
ATTR collection media-col-default $(col 21000 29700 300)
ATTR keyword media-col-supported media-size,media-bottom-margin,media-left-margin,media-right-margin,media-top-margin
ATTR integer media-bottom-margin-supported 0,300
ATTR integer media-left-margin-supported 0,300
ATTR integer media-right-margin-supported 0,300
ATTR integer media-top-margin-supported 0,300
ATTR resolution printer-resolution-supported 300dpi,600dpi
ATTR resolution printer-resolution-default 600dpi
ATTR keyword print-scaling-supported auto,auto-fit,fill,fit,none
ATTR keyword print-scaling-default auto
CONF
}

# ippeveprinter needs a D-Bus system bus for its (here unused) DNS-SD
# client, even with advertising off: a private bus of our own, no daemon
# behind it. Then the printer on a free port, and its queue.
start_ink() {
  local bus=$dir/dbus.sock port
  cat > "$dir/dbus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$bus</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/>
  </policy>
</busconfig>
CONF
  dbus-daemon --config-file="$dir/dbus.conf" --fork --print-pid > "$dir/dbus.pid"
  ink_conf > "$dir/ink.conf"
  cat > "$dir/ink-print.sh" <<SCRIPT
#!/bin/sh
cat "\$1" > "$dir/out/ink.pdf"
SCRIPT
  chmod 755 "$dir/ink-print.sh"
  mkdir -p "$dir/ink-spool"
  # A free port: one where the printer comes up and stays.
  for _ in $(seq 20); do
    port=$((20000 + RANDOM % 20000))
    DBUS_SYSTEM_BUS_ADDRESS=unix:path=$bus ippeveprinter -r off -a "$dir/ink.conf" \
      -c "$dir/ink-print.sh" -d "$dir/ink-spool" -p "$port" ink \
      </dev/null >>"$dir/log/ippeveprinter.out" 2>&1 &
    echo $! > "$dir/ippeveprinter.pid"
    for _ in $(seq 50); do
      kill -0 "$(cat "$dir/ippeveprinter.pid")" 2>/dev/null || continue 2
      (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break 2
      sleep 0.1
    done
    end_started "$dir/ippeveprinter.pid"
  done
  kill -0 "$(cat "$dir/ippeveprinter.pid")" 2>/dev/null ||
    { echo "ippeveprinter did not come up" >&2; cat "$dir/log/ippeveprinter.out" >&2; exit 1; }
  : > "$dir/out/ink.pdf"
  chmod 666 "$dir/out/ink.pdf"
  # A driverless queue, its description made from what the printer says.
  lpadmin -p ink -E -v "ipp://127.0.0.1:$port/ipp/print" -m everywhere ||
    { echo "lpadmin could not add the queue ink" >&2; exit 1; }
}

start() {
  stop
  local cupsd
  cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
  [ -x "$cupsd" ] || { echo "cupsd not installed (scripts/packages/test-cups.list)" >&2; exit 1; }
  # The filters run as user lp when the scheduler runs as root: every folder
  # on the way must be open to it.
  mkdir -p "$dir"/{conf/ppd,spool,tmp,cache,state,log,out}
  chmod 755 "$dir" "$dir"/*
  chmod 777 "$dir/out" "$dir/tmp"

  local user group
  user=$(id -un); group=$(id -gn)
  cat > "$dir/cups-files.conf" <<CONF
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice Yes
SystemGroup $group
CONF
  [ "$user" = root ] || true
  cat > "$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
WebInterface No
LogLevel warn
JobRetryLimit 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF

  "$cupsd" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null \
    >"$dir/log/cupsd.out" 2>&1 &
  echo $! > "$dir/cupsd.pid"

  export CUPS_SERVER=$dir/cups.sock
  # `lpstat -r` succeeds whether or not the scheduler runs: only its answer
  # tells. Taking its success for an answer let lpadmin below, now and then,
  # reach for the socket before cupsd had made it.
  running() { LC_ALL=C lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; }
  for _ in $(seq 100); do
    running && break
    kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || { cat "$dir/log/"* >&2; exit 1; }
    sleep 0.1
  done
  running || { echo "cupsd did not come up" >&2; cat "$dir/log/"* >&2; exit 1; }

  # The PDF printer's own description, taking the PDF as it comes (gziptoany
  # passes it on unchanged).
  { cat /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
    echo '*cupsFilter2: "application/pdf application/pdf 0 gziptoany"'; } > "$dir/zero.ppd"
  margins_ppd > "$dir/margins.ppd"
  for queue in zero margins; do
    : > "$dir/out/$queue.pdf"
    chmod 666 "$dir/out/$queue.pdf"
    lpadmin -p "$queue" -E -v "file://$dir/out/$queue.pdf" -P "$dir/$queue.ppd" 2>/dev/null ||
      { echo "lpadmin could not add the queue $queue" >&2; exit 1; }
  done
  start_ink
  lpadmin -d zero
  cupsenable zero margins ink
  lpstat -p zero -p margins -p ink >/dev/null
}

case $action in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
