#!/bin/bash
# usage: idle.sh BINARY GAMEDIR SECONDS
"$1" --frames 100000 "$2" & pid=$!
sleep 2
t0=$(awk '{print $14+$15}' /proc/$pid/stat)
sleep "$3"
t1=$(awk '{print $14+$15}' /proc/$pid/stat)
kill $pid
echo "cpu ticks: $((t1-t0)) over $3 s; percent: $(echo "scale=2; ($t1-$t0)*100/$(getconf CLK_TCK)/$3" | bc)"
