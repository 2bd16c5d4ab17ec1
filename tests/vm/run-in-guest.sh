#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one command inside a small QEMU guest that has the kernel's virtual
# MIDI devices, and hands its output and exit status back.
#
#   run-in-guest.sh RESULTS [NAME=VALUE...] -- COMMAND [ARGS...]
#
# The guest boots this machine's Debian kernel (TCG: no KVM) on this
# machine's own files, shared read-only over 9p under a tmpfs overlay, so
# the build tree's binaries run inside it unchanged. RESULTS, an empty
# folder made here, is shared writable at the same path: the command
# writes its reports there (the environment variable KESTRUNE_VM_RESULTS
# names it), and the guest leaves there
#   booted       the guest's uptime once it is up, in seconds
#   guest.log    what the command printed
#   status       the command's exit status, written when it has ended
# Inside, the sequencer's dummy client and four virtual raw MIDI devices
# are loaded and the loopback is up. NAME=VALUE pairs are set in the
# command's environment.
#
# Exit status: the command's, or 1 when the guest did not boot within
# KESTRUNE_VM_BOOT_TIMEOUT seconds (90), did not end the command within
# KESTRUNE_VM_TIMEOUT seconds (600), or ended without a status.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 3 ] || { echo "usage: $0 RESULTS [NAME=VALUE...] -- COMMAND [ARGS...]" >&2; exit 2; }
results=$(realpath -m "$1")
shift
environment=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  environment+=("$1")
  shift
done
[ "${1:-}" = -- ] && [ $# -ge 2 ] || { echo "$0: no command after --" >&2; exit 2; }
shift
boot_timeout=${KESTRUNE_VM_BOOT_TIMEOUT:-90}
timeout=${KESTRUNE_VM_TIMEOUT:-600}

fail() {
  echo "run-in-guest: $*" >&2
  exit 1
}

# The newest kernel whose modules are installed.
kernel=
for image in $(ls -1v /boot/vmlinuz-* 2>/dev/null | sort -rV); do
  version=${image#/boot/vmlinuz-}
  if [ -d "/lib/modules/$version" ]; then
    kernel=$image
    break
  fi
done
[ -n "$kernel" ] || fail "no kernel with modules in /boot (install linux-image-amd64)"
[ -r "$kernel" ] || fail "$kernel is not readable"
command -v qemu-system-x86_64 >/dev/null || fail "no qemu-system-x86_64 (install qemu-system-x86)"
[[ -x /bin/busybox && $(file -L /bin/busybox) == *'statically linked'* ]] ||
  fail "no static /bin/busybox (install busybox-static)"

rm -rf "$results"
mkdir -p "$results"
work=$results/.guest
mkdir -p "$work/initramfs/bin"

# The job the guest runs, with its environment, quoted for the shell.
{
  echo "export KESTRUNE_VM_RESULTS=$(printf %q "$results")"
  for pair in "${environment[@]}"; do
    echo "export $(printf %q "$pair")"
  done
  echo "cd $(printf %q "$PWD")"
  printf '%q ' "$@"
  echo
} >"$work/job.sh"

# The initramfs: busybox, the modules that reach the shared root, and an
# init that mounts it under an overlay and hands over to guest-init.sh.
cp /bin/busybox "$work/initramfs/bin/busybox"
modules=$(modprobe -a -S "$version" --show-depends virtio_pci 9pnet_virtio 9p overlay |
  awk '$1 == "insmod" && !seen[$2]++ { print $2 }')
[ -n "$modules" ] || fail "modprobe lists no modules for the guest's root"
for m in $modules; do
  mkdir -p "$work/initramfs/$(dirname "$m")"
  cp "$m" "$work/initramfs/$m"
done
cat >"$work/initramfs/init" <<EOF
#!/bin/busybox sh
/bin/busybox --install -s /bin
export PATH=/bin
mkdir -p /proc /sys /dev /host /upper /root
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs dev /dev
for m in $(echo $modules); do insmod \$m || echo "guest: insmod \$m failed"; done
mount -t 9p -o trans=virtio,version=9p2000.L,ro,cache=loose,msize=512000 host /host ||
  { echo "guest: no shared root"; poweroff -f; }
mount -t tmpfs -o mode=0755 upper /upper
mkdir -p /upper/data /upper/work
mount -t overlay -o lowerdir=/host,upperdir=/upper/data,workdir=/upper/work root /root ||
  { echo "guest: no overlay"; poweroff -f; }
mkdir -p /root$(printf %q "$results")
mount -t 9p -o trans=virtio,version=9p2000.L,msize=512000 results /root$(printf %q "$results") ||
  { echo "guest: no results share"; poweroff -f; }
mount --move /proc /root/proc
mount --move /sys /root/sys
mount --move /dev /root/dev
exec switch_root /root /bin/sh $(printf %q "$here/guest-init.sh") $(printf %q "$results")
EOF
chmod +x "$work/initramfs/init"
(cd "$work/initramfs" && find . | /bin/busybox cpio -o -H newc 2>/dev/null) >"$work/initramfs.cpio"

memory=${KESTRUNE_VM_MEMORY:-2048}
cpus=${KESTRUNE_VM_CPUS:-$(($(nproc) < 2 ? 1 : 2))}
start=$(date +%s.%N)
qemu-system-x86_64 -machine q35,accel=tcg -cpu max,smap=off -smp "$cpus" -m "$memory" \
  -nic none -nographic -no-reboot -monitor none -serial "file:$work/console.log" \
  -kernel "$kernel" -initrd "$work/initramfs.cpio" \
  -append "console=ttyS0 quiet panic=-1 rdinit=/init" \
  -virtfs local,path=/,mount_tag=host,security_model=none,readonly=on,multidevs=remap \
  -virtfs "local,path=$results,mount_tag=results,security_model=none" \
  </dev/null >"$work/qemu.log" 2>&1 &
qemu=$!
trap 'kill "$qemu" 2>/dev/null || true' EXIT

elapsed() { awk -v now="$(date +%s.%N)" -v start="$start" 'BEGIN { print now - start }'; }
console_tail() {
  echo "--- guest console (last lines) ---" >&2
  tail -n 30 "$work/console.log" >&2 2>/dev/null || true
  cat "$work/qemu.log" >&2 2>/dev/null || true
}

# Bounded waits: first for the boot, then for the command.
waited=0
until [ -e "$results/booted" ]; do
  if ! kill -0 "$qemu" 2>/dev/null; then
    console_tail
    fail "the guest ended before it was up"
  fi
  if [ "$waited" -ge $((boot_timeout * 10)) ]; then
    console_tail
    fail "the guest was not up within ${boot_timeout} s"
  fi
  sleep 0.1
  waited=$((waited + 1))
done
booted=$(elapsed)
printf 'run-in-guest: up after %.1f s (guest uptime %s s)\n' "$booted" "$(cat "$results/booted")"

waited=0
while kill -0 "$qemu" 2>/dev/null; do
  if [ "$waited" -ge $((timeout * 10)) ]; then
    console_tail
    fail "the command did not end within ${timeout} s"
  fi
  sleep 0.1
  waited=$((waited + 1))
done
wait "$qemu" || true
trap - EXIT
ended=$(elapsed)
awk -v b="$booted" -v e="$ended" \
  'BEGIN { printf "run-in-guest: the command took %.1f s; %.1f s in all\n", e - b, e }'

cat "$results/guest.log" 2>/dev/null || true
[ -s "$results/status" ] || { console_tail; fail "the guest ended without the command's status"; }
status=$(cat "$results/status")
[[ $status =~ ^[0-9]+$ ]] || fail "the guest left a status that is no number: $status"
echo "run-in-guest: the command ended with status $status"
exit "$status"
