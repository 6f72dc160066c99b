"""The window through AT-SPI, as a screen reader reads it: started by atspi_tree.sh
with kindra already running on the display and the accessibility bus it was given.

Finds kindra's application on the desktop by its process, dumps its tree, and checks
the main controls' names, roles and states; ticks a log option with Space and hears
its state change; presses Execute through the button's action and hears the log grow
a few times a second and the count of lines at the end; searches the log with Ctrl+F
and reads the answer as the find result's value. Every wait has a time-out; a failure
says what was expected and what came.
"""

import argparse
import re
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The interface getters of Atspi 2.46 are deprecated for methods of Atspi.Accessible
# itself; they still work, and say so once each.
warnings.filterwarnings("ignore", category=DeprecationWarning)

# The log tells what a run appends at most once in this many milliseconds
# (TOutputView::TellIntervalMs).
TELL_INTERVAL_MS = 300
LOG_OPTIONS = ["Headers", "VAR-Section", "Appropriations", "Structrures", "Results"]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump(seconds):
    """Lets the events that came be delivered, for about `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(what, seconds, predicate):
    """Until predicate() gives something true, which it returns; fails after `seconds`."""
    end = time.monotonic() + seconds
    while True:
        try:
            found = predicate()
        except GLib.Error:
            found = None
        if found:
            return found
        if time.monotonic() >= end:
            raise Failure(f"{what}: not within {seconds} s")
        pump(0.1)


def states(node):
    # As the window has them now, not as libatspi kept them from the last event.
    node.clear_cache()
    return {Atspi.StateType(s).value_nick for s in node.get_state_set().get_states()}


def role(node):
    return node.get_role_name()


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def describe(node):
    return f"{role(node)} \"{node.get_name()}\" [{', '.join(sorted(states(node)))}]"


def dump(node, out, depth=0):
    """The whole tree, one node a line; it is small (the log's lines are its text, and
    the grid has a row a variable), so nothing is cut."""
    out.write("  " * depth + describe(node) + "\n")
    for kid in children(node):
        if kid is not None:
            dump(kid, out, depth + 1)


def find_all(node, test, found=None):
    """The nodes under `node` that pass `test`; one that goes away on the way is passed by."""
    found = [] if found is None else found
    try:
        if test(node):
            found.append(node)
        kids = children(node)
    except GLib.Error:
        return found
    for kid in kids:
        if kid is not None:
            find_all(kid, test, found)
    return found


def one(root, what, role_name, name):
    found = find_all(root, lambda n: role(n) == role_name and n.get_name() == name)
    check(len(found) == 1, f"{what}: expected one {role_name} \"{name}\", found {len(found)}")
    return found[0]


def text_of(node, start=0, end=-1):
    text = node.get_text_iface()
    check(text is not None, f"{describe(node)} has no text interface")
    if end < 0:
        end = text.get_character_count()
    return text.get_text(start, end)


class Events:
    """Every event of the kinds named, as it came, with its time."""

    KINDS = [
        "object:text-changed:insert",
        "object:text-changed:delete",
        "object:state-changed:checked",
        "object:property-change:accessible-value",
        "object:property-change:accessible-description",
        "object:property-change:accessible-name",
    ]

    def __init__(self):
        self.kept = []
        self.listener = Atspi.EventListener.new(self._heard)
        for kind in self.KINDS:
            self.listener.register(kind)

    def _heard(self, event):
        self.kept.append((time.monotonic(), event.type, event.source, event.detail1, event.any_data))

    def clear(self):
        self.kept = []

    def of(self, kind, source=None):
        return [e for e in self.kept if e[1] == kind and (source is None or e[2] == source)]

    def close(self):
        for kind in self.KINDS:
            self.listener.deregister(kind)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=20).stdout.strip()


def give_keyboard(title):
    """X's input focus to the window of that name (no window manager hands it over)."""
    window = wait_for(f"a window named \"{title}\"", 20,
                      lambda: xdotool("search", "--onlyvisible", "--name", f"^{title}$").split("\n")[0])
    for _ in range(50):
        xdotool("windowfocus", window)
        if xdotool("getwindowfocus") == window:
            break
        time.sleep(0.1)
    check(xdotool("getwindowfocus") == window, f"the window \"{title}\" does not take the keyboard")
    pump(0.3)


def keys(*names):
    for name in names:
        xdotool("key", "--clearmodifiers", name)
        pump(0.1)


def press_until(what, seconds, press, predicate, tries=3):
    """press(), then waits for predicate() up to `seconds`; presses again when nothing came,
    `tries` times in all: a key sent while the display hands the keyboard over can be lost."""
    for attempt in range(tries):
        press()
        try:
            return wait_for(what, seconds, predicate)
        except Failure:
            if attempt == tries - 1:
                raise Failure(f"{what}: not within {seconds} s of each of {tries} presses")


def check_tree(frame):
    """Names, roles and states of the main controls."""
    check(role(frame) == "frame", f"the main window is a {role(frame)}, not a frame")
    program = one(frame, "the input pane", "text", "Program")
    check({"editable", "multi-line", "enabled", "sensitive", "focusable"} <= states(program),
          f"the input pane: {describe(program)}")
    check(text_of(program).split("\n")[:3] == ["var", "a:dint", "begin"],
          f"the input pane does not hold the program: {text_of(program)[:60]!r}")
    log = one(frame, "the log", "text", "Log")
    check("read-only" in states(log) and "editable" not in states(log), f"the log: {describe(log)}")

    grid = one(frame, "the watch grid", "table", "Variables")
    table = grid.get_table_iface()
    check(table is not None, "the watch grid has no table interface")
    headers = [table.get_column_description(c) for c in range(table.get_n_columns())]
    check(headers == ["Name", "Type", "Value"], f"the watch grid's columns: {headers}")

    # Tool buttons by their names, enabled or not as the window starts.
    for name in ["Execute", "Syntax check", "Step-by-step", "Flowchart", "Trace", "Clear", "Open"]:
        button = one(frame, f"the button {name}", "push button", name)
        check({"enabled", "sensitive"} <= states(button), f"the button {name}: {describe(button)}")
        check("Press" in [button.get_action_name(i) for i in range(button.get_n_actions())],
              f"the button {name} has no Press action")
    pages = find_all(frame, lambda n: role(n) == "filler" and n.get_name().startswith("Tool bars: "))
    check(len(pages) == 1, f"no page control named \"Tool bars: <page>\": {len(pages)}")

    for list_name, items in (("Log Options", LOG_OPTIONS), ("Watch", ["Enable"])):
        box = one(frame, f"the list {list_name}", "list", list_name)
        found = children(box)
        check([n.get_name() for n in found] == items,
              f"the list {list_name}'s items: {[n.get_name() for n in found]}")
        for item in found:
            # Checkable as a check box (Qt's bridge sends no "checkable" state), ticked
            # as the window starts.
            check(role(item) == "check box", f"{list_name}: {describe(item)} is not a check box")
            check({"checked", "enabled", "sensitive", "focusable", "selectable"} <= states(item),
                  f"{list_name}: {describe(item)}")
            check("Toggle" in [item.get_action_name(i) for i in range(item.get_n_actions())],
                  f"{list_name}: {describe(item)} has no Toggle action")
    return log


def check_ticking(frame, events):
    """Space on the log options' current item unticks it, and again ticks it."""
    box = one(frame, "the list Log Options", "list", "Log Options")
    give_keyboard("Kindra")
    check(box.get_component_iface().grab_focus(), "the log options do not take the keyboard")
    wait_for("the log options focused", 10, lambda: "focused" in states(box))
    item = wait_for("a focused item of the log options", 10,
                    lambda: next((n for n in children(box) if "focused" in states(n)), None))
    for ticked in (0, 1):
        events.clear()
        heard = press_until(f"state-changed:checked {ticked} of \"{item.get_name()}\"", 10, lambda: keys("space"),
                            lambda: [e for e in events.of("object:state-changed:checked") if e[3] == ticked])
        check(all(e[2] == item for e in heard),
              f"the checked state changed on {[describe(e[2]) for e in heard]}, not on {describe(item)}")
        check(("checked" in states(item)) == bool(ticked), f"after Space: {describe(item)}")


def check_run(frame, log, events):
    """Syntax check through its button's action, then Execute by its key (F5): the log
    grows a few times a second while the run goes on, then names how many lines came."""
    check_button = one(frame, "the button Syntax check", "push button", "Syntax check")
    events.clear()
    press = [check_button.get_action_name(i) for i in range(check_button.get_n_actions())].index("Press")
    check(check_button.do_action(press), "the button Syntax check did not take its Press action")
    wait_for("text-changed:insert of the syntax check on the log", 20,
             lambda: any("END OF SYNTAX CHECK" in e[4] for e in events.of("object:text-changed:insert", log)))
    # A press by its key: an action's call would wait for its answer until the run ended,
    # and the run's events with it.
    before = log.get_text_iface().get_character_count()
    give_keyboard("Kindra")
    events.clear()
    started = time.monotonic()
    press_until("text-changed:insert on the log after F5", 10, lambda: keys("F5"),
                lambda: events.of("object:text-changed:insert", log))
    def described():
        # libatspi keeps what it read; Qt's events do not carry the new text.
        log.clear_cache()
        return re.search(r"([\d,.\s]+) lines came\.$", log.get_description() or "")
    note = wait_for("the log's description naming how many lines came", 120, described)
    ended = time.monotonic()
    pump(TELL_INTERVAL_MS / 1000 + 0.2)
    inserts = events.of("object:text-changed:insert", log)
    check(inserts, "no text-changed:insert on the log during the run")
    check(not events.of("object:text-changed:delete", log), "text was deleted from the log during the run")
    # A few a second: at most one an interval while it ran, and the one at its end.
    took = ended - started
    check(len(inserts) <= took * 1000 / TELL_INTERVAL_MS + 2,
          f"{len(inserts)} text-changed:insert events in a run of {took:.2f} s")
    offsets = [e[3] for e in inserts]
    check(offsets == sorted(offsets) and offsets[0] >= before,
          f"the insertions are not behind each other from the old end {before}: {offsets[:10]}")
    descriptions = events.of("object:property-change:accessible-description", log)
    check(len(descriptions) == 1, f"{len(descriptions)} description changes of the log, not one")
    # The program counts a down from N to 0: a line for each assignment and each jump
    # back, and ten around them.
    start = re.search(r"^a:=(\d+)$", text_of(one(frame, "the input pane", "text", "Program")), re.M)
    check(start is not None, "the program does not begin a's count with a:=N")
    count = int(re.sub(r"\D", "", note.group(1)))
    check(count == 2 * int(start.group(1)) + 10, f"the run told {note.group(0)!r} for a:={start.group(1)}")
    end = log.get_text_iface().get_character_count()
    check(text_of(log, end - 40, end).endswith("END OF LOG -> -1"), "the log does not end with its last line")
    return took, len(inserts), count


def check_find(frame, log, events):
    """Ctrl+F, a text, Enter: the answer is the find result's value; the name stays."""
    result = one(frame, "the find result", "label", "Find result")
    check(result.get_value_iface() is not None, "the find result has no value interface")
    give_keyboard("Kindra")
    for word, expect_found in (("END OF PROGRAM BODY", True), ("no such text", False)):
        def search():
            events.clear()
            keys("ctrl+f", "ctrl+a")
            xdotool("type", "--delay", "10", word)
            keys("Return")

        press_until(f"property-change:accessible-value of the find result for \"{word}\"", 30, search,
                    lambda: events.of("object:property-change:accessible-value", result))
        result.clear_cache()
        check(result.get_name() == "Find result", f"the find result's name changed: {result.get_name()!r}")
        check(not events.of("object:property-change:accessible-name", result),
              "the find result's name was told to change")
        answer = text_of(result)
        value = result.get_value_iface()
        shown = value.get_current_value()
        if expect_found:
            match = re.fullmatch(r"line (\d+) of (\d+)", answer)
            check(match is not None, f"the find result reads {answer!r}")
            line, count = int(match.group(1)), int(match.group(2))
            check(1 <= line <= count and shown == line and value.get_maximum_value() == count,
                  f"the find result's value {shown} of {value.get_maximum_value()} for {answer!r}")
            # The line found is the log's caret line: the caret stands at its start.
            caret = log.get_text_iface().get_caret_offset()
            found = text_of(log, caret, caret + 40)
            check(found.startswith("END OF PROGRAM BODY"), f"the log's caret stands before {found!r}")
        else:
            check(answer == "not found" and shown == 0, f"the find result reads {answer!r}, value {shown}")
    keys("Escape")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--dump", required=True)
    args = parser.parse_args()
    try:
        desktop = Atspi.get_desktop(0)
        app = wait_for("kindra on the AT-SPI desktop", 30,
                       lambda: next((a for a in children(desktop)
                                     if a is not None and a.get_process_id() == args.pid), None))
        frame = wait_for("kindra's main window as a frame named Kindra", 30,
                         lambda: next((w for w in children(app) if w.get_name() == "Kindra"), None))
        # The program is in the input pane once the file is read.
        wait_for("the program in the input pane", 30,
                 lambda: text_of(one(frame, "the input pane", "text", "Program")).startswith("var"))
        with open(args.dump, "w", encoding="utf-8") as out:
            dump(app, out)
        events = Events()
        pump(0.5)  # the window hears of the listener before the first event it should send
        log = check_tree(frame)
        check_ticking(frame, events)
        took, told, lines = check_run(frame, log, events)
        check_find(frame, log, events)
        events.close()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    except GLib.Error as error:
        print(f"FAIL: AT-SPI: {error.message}", file=sys.stderr)
        return 1
    print(f"PASS: the tree through AT-SPI; a run of {lines} lines in {took:.1f} s told in {told} insertions")
    return 0


if __name__ == "__main__":
    sys.exit(main())
