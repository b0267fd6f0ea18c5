"""Times the full scan of the 1,000,000-row, 20-field table beside two anchors
read in the same run: Python's dbfread and pgdbf, each when installed.

    python3 bench/dbf/scan_anchors.py BUILD_DIR [RUNS]

BUILD_DIR is the benchmark build (build-bench); its dbf_bench makes the table
(BUILD_DIR/bench-data/scan_1m.dbf) on its first run. Medians of RUNS runs (3).
Goals: the store's typed full scan at least 60 times faster than dbfread and 3
times faster than pgdbf; the one-field scan by name within 1.2 times the
hand-written loop over a map of the file.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

build = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
table = os.path.join(build, 'bench-data', 'scan_1m.dbf')


def ours():
    out = subprocess.run([os.path.join(build, 'bench', 'dbf', 'dbf_bench'), '--benchmark_filter=Scan',
                          f'--benchmark_repetitions={runs}', '--benchmark_format=json'],
                         check=True, capture_output=True, text=True).stdout
    medians = {}
    for b in json.loads(out)['benchmarks']:
        if b.get('aggregate_name') == 'median':
            medians[b['run_name'].split('/')[0]] = b['real_time'] / 1000.0  # ms -> s
    return medians


def timed(action):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        action()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def dbfread_scan():
    from dbfread import DBF
    for row in DBF(table, encoding='cp1251'):
        pass


def pgdbf_scan():
    with open(os.devnull, 'wb') as sink:
        subprocess.run(['pgdbf', '-s', 'cp1251', table], check=True, stdout=sink)


medians = ours()
full = medians.get('BM_Scan1MTyped', medians.get('BM_Scan1M'))
print(f'store, full scan:         {full * 1000:8.0f} ms')
for name, key in (('store, QVariant values', 'BM_Scan1M'), ('store, one field by name', 'BM_ScanOneFieldByName'),
                  ('hand-written mapped loop', 'BM_ScanOneFieldMappedLoop')):
    if key in medians:
        print(f'{name + ":":26}{medians[key] * 1000:8.0f} ms')
if 'BM_ScanOneFieldByName' in medians and 'BM_ScanOneFieldMappedLoop' in medians:
    ratio = medians['BM_ScanOneFieldByName'] / medians['BM_ScanOneFieldMappedLoop']
    print(f'one field by name / hand-written loop: {ratio:.2f} (target at most 1.2)')

try:
    import dbfread  # noqa: F401
    t = timed(dbfread_scan)
    print(f'dbfread:                  {t * 1000:8.0f} ms, store {t / full:.0f} times faster (goal at least 60)')
except ImportError:
    print('dbfread: not installed, skipped')

if shutil.which('pgdbf'):
    t = timed(pgdbf_scan)
    print(f'pgdbf:                    {t * 1000:8.0f} ms, store {t / full:.1f} times faster (goal at least 3)')
else:
    print('pgdbf: not installed, skipped')
