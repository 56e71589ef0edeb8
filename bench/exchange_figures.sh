#!/usr/bin/env bash
# The exchange subcommands on a data file with all 128 channels, each timed
# against copying the data file with cp in the same run (the cost of one
# process that reads and writes the file). Prints "name ratio ms cp_ms" lines.
#   bench/exchange_figures.sh PATH/TO/vortan
set -euo pipefail
vortan=$1
rounds=${VORTAN_BENCH_ROUNDS:-40}
work=$(mktemp -d /tmp/vortan-exchange-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# 128 channels in group 1, each with tones, a split and a name.
"$vortan" new FULL.DAT --model RM-500 --signalling dtmf >/dev/null
{
    echo "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment"
    for i in $(seq 0 127); do
        printf '%d,CH%d,%d.%03d000,+,0.600000,Cross,88.5,123.0,023,NR,754,Tone->DTCS,NFM,12.50,S,Low,\n' \
            $((i + 1)) "$i" $((146 + i / 40)) $((i % 40 * 25))
    done
} >plan.csv
"$vortan" import plan.csv FULL.DAT >/dev/null
"$vortan" export FULL.DAT -o chirp.csv
"$vortan" export FULL.DAT --format full -o full.csv
[ "$(grep -c . chirp.csv)" -eq 129 ] || { echo "the plan did not give 128 channels" >&2; exit 1; }

elapsed_ms() {   # command... -> milliseconds for $rounds runs
    local start end
    start=$(date +%s%N)
    for _ in $(seq "$rounds"); do "$@" >/dev/null; done
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}
cp_ms=$(elapsed_ms cp FULL.DAT COPY.DAT)
cp FULL.DAT TARGET.DAT
figure() {   # name command...
    local name=$1; shift
    local ms; ms=$(elapsed_ms "$@")
    awk -v n="$name" -v ms="$ms" -v cp="$cp_ms" -v r="$rounds" \
        'BEGIN { printf "%s %.2f %.2f %.2f\n", n, ms / (cp > 0 ? cp : 1), ms / r, cp / r }'
}
figure export_chirp "$vortan" export FULL.DAT -o out.csv
figure export_full "$vortan" export FULL.DAT --format full -o out.csv
figure import_chirp "$vortan" import chirp.csv TARGET.DAT --replace
figure import_full "$vortan" import full.csv TARGET.DAT --replace
