"""A private desktop for reading a program's accessibility tree over AT-SPI.

Starts a virtual X display, a D-Bus session bus of its own, the AT-SPI bus
launcher and registry on it, and the program with accessibility forced on;
stops every one of them again, whatever happened. Nothing of the user's own
session (display, buses, home) is touched.
"""

import contextlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Every wait is for a state, polled this often, and gives up after its bound.
POLL_SECONDS = 0.05


def wait_for(what, check, timeout=30.0):
    """Polls check() until it returns something true; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(POLL_SECONDS)


def _read_line_from(process, fd, what, timeout=30.0):
    """The first line a child writes to the pipe fd (a display, an address)."""
    os.set_blocking(fd, False)
    data = b""

    def line():
        nonlocal data
        if process.poll() is not None:
            raise RuntimeError(f"{what} exited with status {process.returncode}")
        try:
            chunk = os.read(fd, 4096)
        except BlockingIOError:
            chunk = b""
        data += chunk
        return b"\n" in data

    wait_for(what, line, timeout)
    os.close(fd)
    return data.split(b"\n", 1)[0].decode().strip()


class Session:
    """with Session() as s: s.start_program([...]) ... the accessible desktop."""

    def __init__(self):
        self.processes = []  # started here, stopped in reverse order
        self.show_log = False  # set to show the buses' log at the end
        self.root = tempfile.mkdtemp(prefix="quillmere-atspi-")
        self.log = open(os.path.join(self.root, "session.log"), "w+", encoding="utf-8")
        self.env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                     "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER"):
            self.env.pop(name, None)
        self.env.update({
            "HOME": self.root,
            "XDG_CONFIG_HOME": os.path.join(self.root, "config"),
            "XDG_DATA_HOME": os.path.join(self.root, "data"),
            "XDG_CACHE_HOME": os.path.join(self.root, "cache"),
            "XDG_RUNTIME_DIR": self.root,
        })

    def _spawn(self, argv, pass_fds=(), env=None):
        # The buses' and the registry's chatter goes to a log, shown on failure.
        process = subprocess.Popen(argv, env=env or self.env, pass_fds=pass_fds,
                                   stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        self.processes.append(process)
        return process

    def __enter__(self):
        try:
            self._start_display()
            self._start_session_bus()
            self._start_accessibility_bus()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def _start_display(self):
        read_end, write_end = os.pipe()
        xvfb = self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                            "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        self.env["DISPLAY"] = ":" + _read_line_from(xvfb, read_end, "Xvfb's display number")

    def _start_session_bus(self):
        # A bus of its own configuration: the session's would start services
        # (a second bus launcher among them) whenever something asks for one.
        config = os.path.join(self.root, "session-bus.conf")
        with open(config, "w", encoding="utf-8") as out:
            out.write(_SESSION_BUS_CONFIG.format(root=self.root))
        read_end, write_end = os.pipe()
        bus = self._spawn(["dbus-daemon", f"--config-file={config}", "--nofork", "--nopidfile",
                           f"--print-address={write_end}"], pass_fds=(write_end,))
        os.close(write_end)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = _read_line_from(bus, read_end,
                                                               "the session bus's address")

    def _start_accessibility_bus(self):
        # The launcher starts the accessibility bus and answers org.a11y.Bus;
        # the registry, started here rather than on demand, keeps the list of
        # applications that a reader walks.
        # Without a display, so that it leaves the bus's address off the root
        # window: Qt 6.4 takes an address found there (or in AT_SPI_BUS_ADDRESS)
        # before its bridge listens, and then never registers the program. It
        # asks the launcher over the session bus instead.
        launcher_env = {k: v for k, v in self.env.items() if k != "DISPLAY"}
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"],
                    env=launcher_env)
        wait_for("the bus launcher", lambda: self._has_owner(
            self.env["DBUS_SESSION_BUS_ADDRESS"], "org.a11y.Bus"))
        self.env["AT_SPI_BUS_ADDRESS"] = wait_for("the accessibility bus", self._a11y_address)
        self._spawn(["/usr/libexec/at-spi2-registryd"])
        wait_for("the AT-SPI registry", lambda: self._has_owner(
            self.env["AT_SPI_BUS_ADDRESS"], "org.a11y.atspi.Registry"))

    def _bus_call(self, address, *arguments):
        result = subprocess.run(["dbus-send", f"--bus={address}", "--print-reply=literal",
                                 *arguments], env=self.env, capture_output=True, text=True,
                                timeout=10)
        return result.stdout.strip() if result.returncode == 0 else ""

    def _a11y_address(self):
        return self._bus_call(self.env["DBUS_SESSION_BUS_ADDRESS"], "--dest=org.a11y.Bus",
                              "/org/a11y/bus", "org.a11y.Bus.GetAddress")

    def _has_owner(self, address, name):
        reply = self._bus_call(address, "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus.NameHasOwner", f"string:{name}")
        return reply.endswith("true")

    def use_here(self):
        """Points this process's AT-SPI client (pyatspi) at the private desktop."""
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            os.environ[name] = self.env[name]

    def start_program(self, argv):
        env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        del env["AT_SPI_BUS_ADDRESS"]  # see _start_accessibility_bus
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, cwd=self.root)
        self.processes.append(process)
        return process

    def __exit__(self, exc_type, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        # The launcher's accessibility bus and anything either bus started on
        # demand are children of the processes above, which end them; any left
        # over still carry the private home, so they are found by that.
        for pid in _pids_with_environment("HOME", self.root):
            with contextlib.suppress(ProcessLookupError):
                os.kill(pid, signal.SIGTERM)
        if exc_type is not None or self.show_log:
            self.log.seek(0)
            print("The session's log:\n" + self.log.read(), file=sys.stderr)
        self.log.close()
        shutil.rmtree(self.root, ignore_errors=True)
        return False


_SESSION_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={root}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def _pids_with_environment(name, value):
    wanted = f"{name}={value}".encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if wanted in environ.read().split(b"\0"):
                    yield int(entry)
        except OSError:
            continue
