#!/usr/bin/env python3
"""Median and range of each benchmark's repetitions, from Google Benchmark's JSON output:
    postgres_bench --benchmark_repetitions=11 --benchmark_out=runs.json
    summary.py runs.json
"""
import json
import statistics
import sys
from collections import defaultdict

times = defaultdict(list)
for run in json.load(open(sys.argv[1]))["benchmarks"]:
    if run.get("run_type") == "iteration":
        times[run["run_name"]].append(run["real_time"])
for name, values in times.items():
    print(f"{name:36} median {statistics.median(values):9.3f} ms   range {min(values):9.3f} - {max(values):9.3f} ms"
          f"   ({len(values)} runs)")
