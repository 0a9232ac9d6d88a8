#!/usr/bin/env bash
# A print server of the tests' own, so that the print tests go through a real
# CUPS scheduler and never see (or use) the machine's own queues.
#   cupsd.sh start DIR   starts cupsd -f with its configuration, spool and
#                        socket in DIR and adds two PDF queues:
#                          zero     the whole sheet printable (the PPD of
#                                   printer-driver-cups-pdf)
#                          margins  printable area 18 pt left and right,
#                                   36 pt top and bottom; A3, B4 and A4 only
#                        Each queue writes what it prints to DIR/out/QUEUE.pdf.
#   cupsd.sh stop DIR    stops it and removes DIR.
# Clients reach it with CUPS_SERVER=DIR/cups.sock.
set -euo pipefail
action=$1
dir=$2

stop() {
  if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    # Only the scheduler this script started, by its own process id.
    if kill "$pid" 2>/dev/null; then
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
  fi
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
  lpadmin -d zero
  cupsenable zero margins
  lpstat -p zero -p margins >/dev/null
}

case $action in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
