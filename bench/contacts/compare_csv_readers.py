#!/usr/bin/python3
"""CSV file -> preview, timed beside Python's csv module and the read-and-decode floor.

  compare_csv_readers.py ANCHORS_DIR BENCH_CONTACTS [ROUNDS]

ANCHORS_DIR holds the reference readers (readers.py) and their input files in data/ (see its
run.sh, which makes them); BENCH_CONTACTS is build/bench/bench_contacts. Each round runs every
reader once on every CSV file, so that a change in the machine's load meets all alike. The
figures are medians of the CPU time (user + system, from wait4, to the microsecond) and of the
wall clock; the ratios are of CPU time, which a loaded machine disturbs least.
"""
import os
import statistics
import subprocess
import sys
import time

FILES = ["contacts-10k.csv", "contacts-10k-cp1252.csv", "contacts-100k.csv", "contacts-100k-cp1252.csv"]


def timed(command):
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        sys.exit(f"failed: {' '.join(command)}")
    return usage.ru_utime + usage.ru_stime, time.perf_counter() - start


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    anchors, ours = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 11
    # The interpreter the reference figures were taken with (Debian's own, as the anchors' run.sh).
    python = ["/usr/bin/python3", os.path.join(anchors, "readers.py")]
    readers = {
        "floor-decode": python + ["floor-decode"],
        "csv-module": python + ["csv-module"],
        "bench_contacts preview": [ours, "preview"],
    }
    times = {}
    print("load average before:", open("/proc/loadavg").read().split()[:3])
    for _ in range(rounds):
        for name in FILES:
            path = os.path.join(anchors, "data", name)
            for reader, command in readers.items():
                times.setdefault((reader, name), []).append(timed(command + [path]))
    print("load average after:", open("/proc/loadavg").read().split()[:3])
    print("| file | reader | CPU ms | wall ms | CPU / csv-module | CPU / floor-decode |")
    print("|---|---|---|---|---|---|")
    for name in FILES:
        cpu = {r: statistics.median(t[0] for t in times[(r, name)]) for r in readers}
        for reader in readers:
            wall = statistics.median(t[1] for t in times[(reader, name)])
            print(f"| {name} | {reader} | {cpu[reader] * 1000:.1f} | {wall * 1000:.1f} "
                  f"| {cpu[reader] / cpu['csv-module']:.2f} | {cpu[reader] / cpu['floor-decode']:.2f} |")


if __name__ == "__main__":
    main()
