#!/usr/bin/env bash
# Captures the seed corpus of the parser's fuzz target: real replies of the
# test marketplace (small data sizes) to the requests the program sends, and
# the replies of its faults. Needs a build of tools/test-marketplace in build/.
#   tests/fuzz/capture-corpus.sh [output directory, default tests/fuzz/corpus]
set -euo pipefail
export LC_ALL=C   # the replies are windows-1251
cd "$(dirname "$0")/../.."
out=${1:-tests/fuzz/corpus}
mkdir -p "$out"

source scripts/session-services.sh   # starts and stops the test marketplaces

start() {  # start [test-marketplace options...]; sets $site
  start_marketplace --projects 3 --countries 3 --cities 5 --groups 2 --professions 4 --folders 2 \
    --contacts 2 --messages 2 "$@"
  site=$marketplace_site
}

post() {  # post <name> <calls>; the reply is saved as <name>
  local head="<?xml version=\"1.0\" encoding=\"windows-1251\"?><client xmlns:f=\"http://$site/external/api/gigbell\""
  [ -n "${sid:-}" ] && head="$head sid=\"$sid\""
  curl -s -u "gbservice:qvx'mtrl," --data-binary "$head><call>$2</call></client>" \
    -H "Content-Type: text/xml; charset=windows-1251" "http://$site/external/xml/" >"$out/$1"
}

hash=$(printf 'demodemo' | md5sum | cut -d' ' -f1)
auth="<f:auth><v-p>demo</v-p><v-p>$hash</v-p></f:auth>"

start
sid=""
post auth "$auth"
sid=$(sed -n 's|.*<v k="id">\([^<]*\)</v>.*|\1|p' "$out/auth")
post tables '<f:getTable u="country"><v-p>country</v-p></f:getTable><f:getTable u="city"><v-p>city</v-p></f:getTable><f:getTable u="prof_group"><v-p>prof_group</v-p></f:getTable><f:getTable u="professions"><v-p>professions</v-p></f:getTable>'
post projects '<f:getProjects u="1"><v-p>1</v-p></f:getProjects><f:getProjects u="2"><v-p>2</v-p></f:getProjects><f:getProjects u="4"><v-p>4</v-p></f:getProjects><f:getProjects u="5"><v-p>5</v-p></f:getProjects><f:getMessFolders></f:getMessFolders>'
contacts=""
for folder in 0 -1 -2 -6 -7 1 2; do
  contacts="$contacts<f:getContacts u=\"$folder\"><v-p>$folder</v-p></f:getContacts>"
done
post contacts "$contacts<f:getNewMessages></f:getNewMessages>"
sid=""
post check-valid "<f:checkAuth><v-p>demo</v-p><v-p>$hash</v-p></f:checkAuth>"
post check-invalid "<f:checkAuth><v-p>demo</v-p><v-p>0000</v-p></f:checkAuth>"
post auth-wrong "<f:auth><v-p>demo</v-p><v-p>0000</v-p></f:auth>"
post no-session '<f:getMessFolders></f:getMessFolders>'

for fault in err truncated entity mismatched badkey html; do
  start --fault "$fault"
  sid=""
  post "fault-$fault-auth" "$auth"
  sid=$(sed -n 's|.*<v k="id">\([^<]*\)</v>.*|\1|p' "$out/fault-$fault-auth")
  [ -n "$sid" ] || sid="s1"
  post "fault-$fault-projects" '<f:getProjects u="1"><v-p>1</v-p></f:getProjects><f:getMessFolders></f:getMessFolders>'
done
ls -l "$out"
