"""The calculator as a person meets it: the real tamberlo on a real X server (Xvfb) with a
window manager (openbox), driven by real key and mouse events (xdotool, through XTest), heard
through the X bell (XKB bell notify) and read through the accessibility bus (AT-SPI), as a
screen reader reads it.

Usage: desktop_test.py TAMBERLO SCREENSHOT_FOLDER
Run it under dbus-run-session (run-desktop-test.sh does), so that the accessibility bus is its
own. Saves e2e-*.png and e2e-atspi.txt (the accessibility tree it checks) into the folder.
"""

import contextlib
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

import pyatspi  # noqa: E402

TIMEOUT = 20.0
FRAME_TITLE = "Calculate Commission."
ABOUT_TITLE = "About this software"
PRODUCT_SITE = "http://www.tamberlo.example/"

# US-dollar regional settings, as the drive scripts have them.
WIN_INI = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "tools",
                       "drive", "scripts", "fixtures", "us", "win.ini")

failures = []
# Every process started, ended again however the run ends.
spawned = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def wait_for(probe, what, timeout=TIMEOUT):
    """Polls probe() until it returns something true; that value, or None after the timeout."""
    end = time.monotonic() + timeout
    while True:
        with contextlib.suppress(Exception):
            value = probe()
            if value:
                return value
        if time.monotonic() > end:
            print("     (waited in vain for " + what + ")", flush=True)
            return None
        time.sleep(0.05)


# --- X: the bell and the window manager's close request, through Xlib -----------------------

class XEvent(ctypes.Union):
    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]

    _fields_ = [("type", ctypes.c_int), ("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


class X:
    def __init__(self):
        self.lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        lib = self.lib
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        lib.XPending.argtypes = [ctypes.c_void_p]
        lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        lib.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
        lib.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong,
                                        ctypes.c_ulong]
        self.bells = 0
        self._listening = True
        self._listener = threading.Thread(target=self._listen_for_bells, daemon=True)
        self._ready = threading.Event()
        self._listener.start()
        self._ready.wait(5)

    def _listen_for_bells(self):
        # A connection of its own, used by this thread alone.
        lib = self.lib
        display = lib.XOpenDisplay(None)
        numbers = [ctypes.c_int(0) for _ in range(5)]
        numbers[3].value, numbers[4].value = 1, 0
        if not display or not lib.XkbQueryExtension(display, *[ctypes.byref(n) for n in numbers]):
            self._ready.set()
            return
        bell_event = numbers[1].value
        use_core_keyboard, bell_notify_mask = 0x100, 1 << 8
        lib.XkbSelectEvents(display, use_core_keyboard, bell_notify_mask, bell_notify_mask)
        lib.XFlush(display)
        self._ready.set()
        event = XEvent()
        while self._listening:
            while lib.XPending(display):
                lib.XNextEvent(display, ctypes.byref(event))
                if event.type == bell_event:  # only bell notices were asked for
                    self.bells += 1
            time.sleep(0.02)
        lib.XCloseDisplay(display)

    def stop(self):
        self._listening = False
        self._listener.join(2)

    def ask_to_close(self, window):
        """What a window manager's close button or a pager does: _NET_CLOSE_WINDOW."""
        lib = self.lib
        display = lib.XOpenDisplay(None)
        root = lib.XDefaultRootWindow(display)
        event = XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = lib.XInternAtom(display, b"_NET_CLOSE_WINDOW", 0)
        event.xclient.format = 32
        event.xclient.l[0] = 0  # CurrentTime
        event.xclient.l[1] = 2  # from a pager or another tool acting for the user
        substructure = (1 << 19) | (1 << 20)
        lib.XSendEvent(display, root, 0, substructure, ctypes.byref(event))
        lib.XCloseDisplay(display)


def xdotool(*arguments):
    return subprocess.run(["xdotool", *map(str, arguments)], check=False, capture_output=True,
                          text=True).stdout.split()


def windows_named(title):
    return xdotool("search", "--name", "^" + title)


def screenshot(folder, name):
    subprocess.run(["import", "-window", "root", "-trim", "+repage",
                    os.path.join(folder, "e2e-" + name + ".png")], check=False)


# --- The accessibility bus ------------------------------------------------------------------

def the_program():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == "tamberlo":
            # No cache: every question goes to the program, so nothing read is stale.
            application.set_cache_mask(Atspi.Cache.NONE)
            return application
    return None


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role, name=None):
    for node, _ in walk(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def focused(root):
    """The innermost focused object (the sub-window around a control is focused too)."""
    found = None
    for node, _ in walk(root):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            found = node
    return found


def showing(node):
    return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)


def choose_from_menu(program, menu_key, item):
    xdotool("key", menu_key)
    wait_for(lambda: showing(find(program, "menu item", item)), "the menu item " + item)
    xdotool("key", "Return")


def text_of(node):
    return node.queryText().getText(0, -1)


def all_selected(node):
    text = node.queryText()
    return text.getNSelections() == 1 and text.getSelection(0) == (0, text.characterCount)


def centre(node):
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x + width // 2, y + height // 2


def extents(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def dump(root, path):
    lines = []
    for node, depth in walk(root):
        states = node.getState()
        line = "  " * depth + node.getRoleName() + " [" + node.name + "]"
        if node.description:
            line += " (" + node.description + ")"
        if states.contains(pyatspi.STATE_SHOWING):
            line += " showing"
        if states.contains(pyatspi.STATE_FOCUSABLE):
            line += " focusable"
        if states.contains(pyatspi.STATE_FOCUSED):
            line += " focused"
        if states.contains(pyatspi.STATE_ACTIVE):
            line += " active"
        lines.append(line)
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")
    return lines


def wait_for_focus(program, role, name, what):
    def there():
        node = focused(program)
        return node if node is not None and (node.getRoleName(), node.name) == (role, name) \
            else None
    return wait_for(there, what)


# --- The run --------------------------------------------------------------------------------

def spawn(*arguments, **options):
    process = subprocess.Popen(*arguments, **options)
    spawned.append(process)
    return process


def end(processes):
    for process in reversed(processes):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


class Session:
    """Xvfb, openbox and the program."""

    def __init__(self, tamberlo, work, size, extra_environment=None):
        self.processes = []
        read_end, write_end = os.pipe()
        self.processes.append(spawn(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size + "x24", "-nolisten",
             "tcp"], pass_fds=[write_end], stderr=subprocess.DEVNULL))
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            display = numbers.readline().strip()
        os.environ["DISPLAY"] = ":" + display
        self.processes.append(spawn(["openbox"], stderr=subprocess.DEVNULL))
        wait_for(lambda: subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                        capture_output=True, text=True).stdout.count("0x"),
                 "the window manager")
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           QT_XCB_GL_INTEGRATION="none", XDG_CONFIG_HOME=work,
                           PATH=work + os.pathsep + os.environ["PATH"])
        environment.pop("WAYLAND_DISPLAY", None)
        environment.update(extra_environment or {})
        self.program = spawn([tamberlo], env=environment, cwd=work)
        self.processes.append(self.program)

    def end(self):
        end(self.processes)


def start(tamberlo, work, size, extra_environment=None):
    session = Session(tamberlo, work, size, extra_environment)
    frame = wait_for(lambda: windows_named(FRAME_TITLE), "the calculator's frame")
    def calculator():
        program = the_program()
        return program if program is not None and find(program, "text", "Sales Amount") \
            else None
    program = wait_for(calculator, "the calculator on the accessibility bus")
    return session, (frame[0] if frame else None), program


def keyboard_and_mouse(tamberlo, work, folder):
    session, frame, program = start(tamberlo, work, "1280x1024")
    x = X()  # on the display the session opened
    try:
        if not check(frame is not None and program is not None, "the calculator opens"):
            return
        xdotool("windowactivate", "--sync", frame)
        sales = wait_for_focus(program, "text", "Sales Amount", "the focus in Sales Amount")
        check(sales is not None and all_selected(sales),
              "the sales amount has the focus, its text selected")

        # --- The accessibility tree a screen reader sees --------------------------------
        lines = dump(program, os.path.join(folder, "e2e-atspi.txt"))
        for name in ("Sales Amount", "Commission Rate", "Expenses", "Commission"):
            check(find(program, "text", name) is not None, "an entry named " + name)
        check(sum(1 for line in lines if line.strip().startswith("radio button")) == 2,
              "two radio buttons")
        link = find(program, "link", "www.tamberlo.example")
        check(link is not None and link.description == PRODUCT_SITE,
              "the product site's link, its address as its description")
        check(find(program, "link", "Donate") is not None, "the donation link")

        # --- A commission with the keyboard only ----------------------------------------
        xdotool("type", "--delay", "30", "1000")
        xdotool("key", "Tab")
        wait_for_focus(program, "radio button", "Sales commission", "Tab to the first type")
        xdotool("key", "Tab")
        wait_for_focus(program, "radio button", "Commission on profit", "Tab to the second type")
        screenshot(folder, "radio-focus")
        xdotool("key", "space")
        wait_for(lambda: showing(find(program, "text", "Expenses")), "the expenses to appear")
        xdotool("key", "Tab")
        wait_for_focus(program, "text", "Commission Rate", "Tab to the rate")
        xdotool("type", "--delay", "30", "10")
        xdotool("key", "Tab")
        wait_for_focus(program, "text", "Expenses", "Tab to the expenses")
        xdotool("type", "--delay", "30", "200")
        xdotool("key", "Tab")
        check(wait_for_focus(program, "push button", "Calculate Commission", "Tab to the button")
              is not None, "Tab reaches the button")
        xdotool("key", "Return")
        commission = find(program, "text", "Commission")
        check(wait_for(lambda: text_of(commission) == "$80.00", "the commission") is not None,
              "Enter on the focused button computes (1,000.00 - 200.00) x 10 % = $80.00 "
              "(shows " + repr(text_of(commission)) + ")")
        check(wait_for(lambda: find(program, "notification", "Commission: $80.00"),
                       "the announcement") is not None, "the new commission is announced")
        time.sleep(0.3)
        screenshot(folder, "keyboard")

        # --- A refused amount -------------------------------------------------------------
        bells = x.bells
        xdotool("mousemove", *centre(sales))
        xdotool("click", "1")
        wait_for(lambda: all_selected(sales) and sales.getState().contains(pyatspi.STATE_FOCUSED),
                 "the sales amount selected after the click")
        xdotool("type", "--delay", "30", "12a")
        xdotool("key", "Tab")
        check(wait_for(lambda: x.bells > bells, "the bell") is not None,
              "the refused amount rings the bell")
        check(wait_for(lambda: text_of(sales) == "1,000.00" and all_selected(sales) and
                       sales.getState().contains(pyatspi.STATE_FOCUSED),
                       "the sales amount back, selected") is not None,
              "the field shows its amount again, selected, with the focus back in it")
        time.sleep(0.3)
        screenshot(folder, "refused")

        # --- A link the click was taken back from, then one clicked -----------------------
        opened = os.path.join(work, "opened")
        link_x, link_y = centre(link)
        xdotool("mousemove", link_x, link_y)
        xdotool("mousedown", "1")
        xdotool("mousemove", link_x, link_y - 80)
        xdotool("mouseup", "1")
        time.sleep(1.0)
        check(not os.path.exists(opened), "a press dragged off the link opens nothing")
        xdotool("mousemove", link_x, link_y)
        xdotool("click", "1")
        check(wait_for(lambda: open(opened).read().split() == [PRODUCT_SITE], "the address")
              is not None, "a click on the link opens its address")

        # --- An About window closed by the window manager ---------------------------------
        xdotool("windowactivate", "--sync", frame)
        choose_from_menu(program, "alt+h", "About this program")
        about = wait_for(lambda: windows_named(ABOUT_TITLE), "the About window")
        if check(about is not None, "Help > About this program opens the About window"):
            roles = [child.getRoleName() for child in program if child.name == ABOUT_TITLE]
            # A top-level window is a "frame" over AT-SPI (a bare widget would be a "filler").
            check(roles == ["frame"], "the About window is a window to a screen reader: %s" %
                  roles)
            time.sleep(0.3)
            screenshot(folder, "about")
            x.ask_to_close(int(about[0]))
            check(wait_for(lambda: not windows_named(ABOUT_TITLE), "the About window to close")
                  is not None, "the window manager's close request closes the About window")

        xdotool("windowactivate", "--sync", frame)
        choose_from_menu(program, "alt+f", "Exit")
        check(wait_for(lambda: session.program.poll() is not None, "the end") is not None and
              session.program.returncode == 0, "File > Exit ends the program with status 0")
    finally:
        x.stop()
        session.end()


def high_density(tamberlo, work, folder):
    session, frame, program = start(tamberlo, work, "1280x800", {"QT_SCALE_FACTOR": "2"})
    try:
        if not check(frame is not None and program is not None, "the calculator opens at 2x"):
            return
        time.sleep(0.5)
        screenshot(folder, "hidpi")
        shape = {}
        for line in subprocess.run(["xwininfo", "-id", frame], capture_output=True,
                                   text=True).stdout.splitlines():
            name, _, value = line.strip().partition(":")
            if name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                shape[name.split()[-1]] = int(value)
        check(len(shape) == 4 and shape["X"] >= 0 and shape["Y"] >= 0 and
              shape["X"] + shape["Width"] <= 1280 and shape["Y"] + shape["Height"] <= 800,
              "at 2x on 1280x800 the frame lies on the screen: %s" % shape)
        # The accessibility bus counts in the program's own pixels, which the scale doubles.
        window = find(program, "frame")
        fx, fy, fw, fh = extents(window)
        hidden = []
        for node, _ in walk(window):
            if node.getRoleName() in ("text", "push button", "radio button", "link",
                                      "status bar", "label") and \
                    node.getState().contains(pyatspi.STATE_SHOWING):
                x, y, w, h = extents(node)
                if x < fx or y < fy or x + w > fx + fw or y + h > fy + fh:
                    hidden.append((node.getRoleName(), node.name, (x, y, w, h)))
        check(not hidden, "every control shows within the frame at 2x: %s" % hidden)
    finally:
        session.end()


def main():
    tamberlo, folder = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.startswith("e2e-"):
            os.remove(os.path.join(folder, old))
    with tempfile.TemporaryDirectory() as work:
        os.makedirs(os.path.join(work, "tamberlo"))
        shutil.copy(WIN_INI, os.path.join(work, "tamberlo", "win.ini"))
        # The desktop's browser: records what it was asked to open.
        recorder = os.path.join(work, "xdg-open")
        with open(recorder, "w") as script:
            script.write('#!/bin/sh\nprintf "%s\\n" "$@" >> "' + work + '/opened"\n')
        os.chmod(recorder, 0o755)
        try:
            keyboard_and_mouse(tamberlo, work, folder)
            high_density(tamberlo, work, folder)
        finally:
            end(spawned)
    print("screenshots in " + folder)
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
