#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The guest's first process on the shared root (see run-in-guest.sh): makes
# the folders a program writes to, loads the virtual MIDI devices, brings up
# the loopback, runs the job and powers off.
#
#   guest-init.sh RESULTS
results=$1
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
export HOME=/tmp

# Empty, private folders for what programs leave behind; the overlay keeps
# the rest writable. One that holds the results share stays as it is.
for folder in /tmp /run /var/tmp; do
  case $results/ in
    "$folder"/*) ;;
    *) mount -t tmpfs -o mode=1777 tmpfs "$folder" ;;
  esac
done
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs -o mode=1777 shm /dev/shm
modprobe snd-seq-dummy && modprobe snd-virmidi || echo "guest: no virtual MIDI devices"
ip link set lo up
cut -d' ' -f1 /proc/uptime >"$results/booted.new"
mv "$results/booted.new" "$results/booted"

sh "$results/.guest/job.sh" >"$results/guest.log" 2>&1
echo $? >"$results/status.new"
mv "$results/status.new" "$results/status"
sync
echo o >/proc/sysrq-trigger
sleep 10
