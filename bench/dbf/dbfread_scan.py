"""Times python3-dbfread reading a whole table: dbfread_scan.py PATH [RUNS]"""
import sys
import time

from dbfread import DBF

path = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 1
best = None
for _ in range(runs):
    start = time.perf_counter()
    rows = list(DBF(path))
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
print(f'dbfread: {len(rows)} rows in {best * 1000:.0f} ms')
