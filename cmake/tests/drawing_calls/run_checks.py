"""run_checks.py WORK RUN...: the drawing calls check run once for each RUN (NAME,ARGUMENT,...) in this one
interpreter, its output in WORK/NAME.out and its exit status, 0 or 1, in WORK/NAME.rc: an interpreter's start costs
more than a run of the check on the probe's few objects."""
import contextlib
import io
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../scripts"))
import check_drawing_calls  # noqa: E402


def main():
    work = sys.argv[1]
    for run in sys.argv[2:]:
        name, *arguments = run.split(",")
        said = io.StringIO()
        sys.argv = ["check_drawing_calls.py", *arguments]
        with contextlib.redirect_stdout(said), contextlib.redirect_stderr(said):
            status = check_drawing_calls.main()
        with open(os.path.join(work, f"{name}.out"), "w", encoding="utf-8") as f:
            f.write(said.getvalue())
        with open(os.path.join(work, f"{name}.rc"), "w", encoding="utf-8") as f:
            f.write("0\n" if status == 0 else "1\n")


if __name__ == "__main__":
    main()
