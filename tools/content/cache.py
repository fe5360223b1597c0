"""Runs the slow steps of the build in parallel, each only once for the same input."""

import hashlib
import inspect
import pickle
import subprocess
from pathlib import Path
from typing import Callable, NamedTuple


class ContentError(Exception):
    """A fault in the sources. The message names the file."""


class Job(NamedTuple):
    """A named result: `function(*arguments)`, or the first argument itself when there is no function."""
    name: str
    function: Callable | None
    arguments: tuple


def ready(name, data):
    return Job(name, None, (data,))


def run_tool(command, data=b""):
    """Pipes `data` through an outside program."""
    try:
        result = subprocess.run(command, input=data, capture_output=True)
    except FileNotFoundError:
        raise ContentError(f"{command[0]} is not installed") from None
    if result.returncode != 0:
        raise ContentError(f"{command[0]}: {result.stderr.decode(errors='replace').strip()}")
    return result.stdout


def write_atomically(file, data):
    file.parent.mkdir(parents=True, exist_ok=True)
    temporary = file.with_name(file.name + ".part")
    temporary.write_bytes(data)
    temporary.replace(file)


class Cache:
    """Keeps each job's result under a hash of its arguments and of the module that computes it."""

    def __init__(self, folder):
        self._folder = folder
        self._used = set()
        folder.mkdir(parents=True, exist_ok=True)

    def run(self, jobs, pool):
        """The results by job name."""
        entries = {job.name: self._entry(job) for job in jobs if job.function}
        missing = {entries[job.name]: job for job in jobs if job.function and not entries[job.name].exists()}
        running = {entry: pool.submit(job.function, *job.arguments) for entry, job in missing.items()}
        for entry, future in running.items():
            try:
                write_atomically(entry, pickle.dumps(future.result()))
            except ContentError as error:
                raise ContentError(f"{missing[entry].name}: {error}") from None
        results = {}
        for job in jobs:
            if job.name in results:
                raise ContentError(f"{job.name} has two sources")
            results[job.name] = pickle.loads(entries[job.name].read_bytes()) if job.function else job.arguments[0]
        return results

    def prune(self):
        """Forgets the results that this build did not ask for."""
        for entry in set(self._folder.iterdir()) - self._used:
            entry.unlink()

    def _entry(self, job):
        digest = hashlib.sha256(Path(inspect.getfile(job.function)).read_bytes())
        digest.update(repr((job.function.__name__, job.arguments)).encode())
        entry = self._folder / digest.hexdigest()
        self._used.add(entry)
        return entry
