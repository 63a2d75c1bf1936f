#!/usr/bin/python3
"""The table of Form behaviours on the browser's forms: opens the contract page
from file:// in headless Chromium and reports each case it ran.

Usage: test_form_contract.py FORM_CONTRACT_PAGE.html"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402

page = os.path.abspath(sys.argv[1])
driver = chromium.start(1024, 768)
try:
    driver.get("file://" + page)
    end = time.time() + 20
    while time.time() < end and not driver.execute_script("return !!window.contractDone"):
        time.sleep(0.05)
    results = driver.execute_script("return window.contractResults || []")
    errors = [entry["message"] for entry in driver.get_log("browser")
              if entry["level"] == "SEVERE"] if hasattr(driver, "get_log") else []
finally:
    driver.quit()

failed = 0
for name, failures in results:
    print(("FAIL " if failures else "ok   ") + name + (": " + failures if failures else ""))
    failed += bool(failures)
if len(results) < 14:
    print("FAIL: only %d cases reported (a case stopped the page?) %s" % (len(results), errors))
    failed += 1
print("form contract in the browser: %d failures" % failed)
sys.exit(1 if failed else 0)
