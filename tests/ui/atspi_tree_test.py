#!/usr/bin/env python3
"""The window as a screen reader hears it, read over AT-SPI.

Usage: atspi_tree_test.py PROGRAM TEMPLATE_TABLE_TOOL

Runs the program on a private display and D-Bus with accessibility on, and
checks every control of the main window and of the About box against the
dialog templates' rows (printed by the tool, with each control's place in the
window): its role, name, states, parent and labelling relations, and that the
tree holds nothing the table does not. Then the quit question, a radio
button's checked state as it changes, and the way out.
"""

import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_session import Session, wait_for  # noqa: E402

# What a reader must be told each kind of control is.
ROLE_OF_KIND = {
    "PushButton": "push button",
    "DefPushButton": "push button",
    "AutoRadioButton": "radio button",
    "GroupBox": "panel",  # the toolkit's group box
    "Edit": "text",
    "DropList": "combo box",
    "LeftText": "label",
    "IconImage": "image",
}

QUIT_QUESTION = "Sure you want to quit?"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def without_mnemonic(text):
    return text.replace("&&", "\x01").replace("&", "").replace("\x01", "&")


def contains(outer, inner):
    ox, oy, ow, oh = outer
    ix, iy, iw, ih = inner
    return ox <= ix and oy <= iy and ix + iw <= ox + ow and iy + ih <= oy + oh


class Expected:
    """What the table says a reader should meet, row by row."""

    def __init__(self, table):
        self.caption = table["caption"]
        self.rows = table["controls"]
        rows = self.rows
        self.frame_of = {}
        for i, row in enumerate(rows):
            if row["kind"] != "AutoRadioButton":
                continue
            frames = [f for f, frame in enumerate(rows) if frame["kind"] == "GroupBox"
                      and contains(frame["dialogUnits"], row["dialogUnits"])]
            # The innermost frame, where frames nest.
            frames.sort(key=lambda f: rows[f]["dialogUnits"][2] * rows[f]["dialogUnits"][3])
            if frames:
                self.frame_of[i] = frames[0]
        self.label_of = {}
        for i, row in enumerate(rows):
            if row["buddyId"]:
                buddy = [b for b, other in enumerate(rows) if other["id"] == row["buddyId"]]
                if check(len(buddy) == 1, f"{row['objectName']}: names no single control"):
                    self.label_of[buddy[0]] = i
        # At start every radio group has its first button checked.
        self.checked = set()
        first = None
        for i, row in enumerate(rows):
            if row["group"]:
                first = None
            if row["kind"] == "AutoRadioButton" and first is None:
                first = i
                self.checked.add(i)

    def name(self, i):
        row = self.rows[i]
        if row["accessibleName"]:
            return row["accessibleName"]
        if i in self.label_of:
            return without_mnemonic(self.rows[self.label_of[i]]["text"])
        return without_mnemonic(row["text"])

    def labelled_by(self, i):
        return sorted(([self.frame_of[i]] if i in self.frame_of else []) +
                      ([self.label_of[i]] if i in self.label_of else []))

    def label_for(self, i):
        return sorted([m for m, f in self.frame_of.items() if f == i] +
                      [b for b, label in self.label_of.items() if label == i])


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def states(node):
    import pyatspi
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def extents(node):
    import pyatspi
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def relation_targets(node, kind):
    import pyatspi
    wanted = {"labelled-by": pyatspi.RELATION_LABELLED_BY,
              "label-for": pyatspi.RELATION_LABEL_FOR}[kind]
    return [relation.getTarget(t) for relation in node.getRelationSet()
            if relation.getRelationType() == wanted for t in range(relation.getNTargets())]


def press(node, action="Press"):
    """Does the action as a reader does, without waiting for its end: an
    action that opens a modal box answers only once the box is closed."""
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if not check(action in names, f"{node.getRoleName()} {node.name!r} offers no {action!r} "
                                  f"action (only {names})"):
        return
    subprocess.run(["dbus-send", f"--bus={os.environ['AT_SPI_BUS_ADDRESS']}",
                    f"--dest={node.app.bus_name}", "--type=method_call", node.path,
                    "org.a11y.atspi.Action.DoAction", f"int32:{names.index(action)}"],
                   check=True, timeout=10)


def check_window(window, expected, what):
    """The window's controls against the table's rows."""
    check(window.getRoleName() == "dialog", f"{what}: role {window.getRoleName()!r}, not dialog")
    check(window.name == expected.caption, f"{what}: named {window.name!r}, "
                                           f"not {expected.caption!r}")
    wx, wy, _, _ = extents(window)

    # A node is the row whose control starts where it does (the toolkit gives
    # some buttons the extent of their indicator and caption only).
    def row_of(node):
        x, y, _, _ = extents(node)
        rows = [i for i, row in enumerate(expected.rows) if row["pixels"][:2] == [x - wx, y - wy]]
        return rows[0] if len(rows) == 1 else None

    # The controls a reader meets: the window's children, and what its group
    # boxes hold.
    nodes = {}
    parents = {}
    for child in children(window):
        found = [(child, window)]
        if child.getRoleName() == "panel":
            found += [(member, child) for member in children(child)]
        for node, parent in found:
            i = row_of(node)
            if not check(i is not None, f"{what}: {node.getRoleName()} {node.name!r} at "
                                        f"{extents(node)} is no control of the table"):
                continue
            check(i not in nodes, f"{what}: {expected.rows[i]['objectName']} is in the tree twice")
            nodes[i] = node
            parents[i] = parent

    for i, row in enumerate(expected.rows):
        label = f"{what}: {row['objectName']}"
        node = nodes.get(i)
        if not check(node is not None, f"{label} is not in the tree"):
            continue
        role = node.getRoleName()
        check(role == ROLE_OF_KIND[row["kind"]],
              f"{label}: role {role!r}, not {ROLE_OF_KIND[row['kind']]!r}")
        if row["kind"] == "DropList":
            # The toolkit names a list by its current item on Linux, the first
            # one at start; the label comes through the relation below.
            items = [item.name for item in children(children(node)[0])]
            check(items[:1] == [node.name],
                  f"{label}: named {node.name!r}, not by its current item (of {items})")
        else:
            check(node.name == expected.name(i),
                  f"{label}: named {node.name!r}, not {expected.name(i)!r}")

        have = states(node)
        check({"showing", "enabled"} <= have, f"{label}: not showing and enabled ({sorted(have)})")
        check(("focusable" in have) == row["tabStop"],
              f"{label}: focusable is {'focusable' in have}, the table's tab stop {row['tabStop']}")
        if row["kind"] == "AutoRadioButton":
            check(("checked" in have) == (i in expected.checked),
                  f"{label}: checked is {'checked' in have} at start")
        if row["kind"] == "Edit":
            check("editable" in have, f"{label}: not editable ({sorted(have)})")
            check(("multi line" in have) == row["multiLine"],
                  f"{label}: multi line is {'multi line' in have}, not {row['multiLine']}")
        check(("is default" in have) == (row["kind"] == "DefPushButton"),
              f"{label}: the default button is {'is default' in have}")

        want_parent = expected.frame_of.get(i)
        got_parent = parents[i]
        if want_parent is None:
            check(got_parent == window, f"{label}: not a child of the window")
        else:
            check(got_parent != window and row_of(got_parent) == want_parent,
                  f"{label}: not inside {expected.rows[want_parent]['objectName']}")
            check(node.parent is not None and row_of(node.parent) == want_parent,
                  f"{label}: its parent is not {expected.rows[want_parent]['objectName']}")

        for kind, want in (("labelled-by", expected.labelled_by(i)),
                           ("label-for", expected.label_for(i))):
            got = sorted(row_of(target) if target is not None else -1
                         for target in relation_targets(node, kind))
            check(got == want, f"{label}: {kind} "
                               f"{[expected.rows[t]['objectName'] if t is not None and t >= 0 else t for t in got]}"
                               f", not {[expected.rows[t]['objectName'] for t in want]}")
    return nodes


def row_named(expected, object_name):
    return next(i for i, row in enumerate(expected.rows) if row["objectName"] == object_name)


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def closed(app, node):
    """True once the window holding node is gone or hidden."""
    try:
        return node not in list(descendants(app)) or "showing" not in states(node)
    except Exception:  # the object is gone from the bus
        return True


def open_quit_question(app, main_window, exit_button):
    """Presses Exit; checks the question that comes up and returns its buttons
    by name."""
    press(exit_button)
    question = wait_for("the quit question", lambda: next(
        (w for w in children(app) if w is not None and w != main_window and
         "showing" in states(w)), None))
    heard = [(n.getRoleName(), n.name) for n in descendants(question)]
    check(question.getRoleName() == "alert", f"quit question: role {question.getRoleName()!r}")
    check(question.name == app.name,
          f"quit question: titled {question.name!r}, not with the program's name {app.name!r}")
    check(("label", QUIT_QUESTION) in heard, f"quit question: no label {QUIT_QUESTION!r} ({heard})")
    buttons = {n.name: n for n in descendants(question) if n.getRoleName() == "push button"}
    check(sorted(buttons) == ["No", "Yes"], f"quit question: buttons {sorted(buttons)}")
    check("Yes" in buttons and "is default" in states(buttons["Yes"]),
          "quit question: Yes is not the default button")
    return buttons


def open_about_box(pyatspi, app, main_window, settlement, entry, about_window):
    """The About box, from the window's menu (a right click on the window's
    background), as a reader's user reaches it with Shift+F10. Popup menus
    are no children of the application: a reader hears of one through its
    event."""
    from gi.repository import GLib
    shown_menus = []

    def on_showing(event):
        if event.detail1 and event.source is not None and \
                event.source.getRoleName() == "popup menu":
            shown_menus.append(event.source)

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    wx, wy, _, _ = extents(main_window)
    def clear(x, y):  # no control within two pixels
        return not any(rx - 2 <= x < rx + rw + 2 and ry - 2 <= y < ry + rh + 2
                       for rx, ry, rw, rh in (row["pixels"] for row in settlement.rows))

    spot = next((x, y) for y in range(2, 400, 2) for x in range(2, 400, 2) if clear(x, y))
    pyatspi.Registry.generateMouseEvent(wx + spot[0], wy + spot[1], "b3c")

    def about_entry():
        while GLib.MainContext.default().iteration(False):
            pass
        for menu in shown_menus:
            for item in children(menu):
                if item is not None and item.getRoleName() == "menu item" and item.name == entry:
                    return item
        return None

    press(wait_for(f"the menu entry {entry!r}", about_entry))
    return wait_for("the About box", about_window)


def main():
    program, table_tool = (os.path.abspath(path) for path in sys.argv[1:3])
    with Session() as session:
        # The table, with each control's place, from the program's own code on
        # the same display (so the same fonts), without accessibility.
        tool_env = {k: v for k, v in session.env.items()
                    if k not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
        tables = json.loads(subprocess.run([table_tool], env=dict(tool_env, QT_QPA_PLATFORM="xcb"),
                                           check=True, capture_output=True, text=True,
                                           timeout=60).stdout)
        settlement = Expected(tables["settlement"])
        about = Expected(tables["about"])

        session.use_here()
        import pyatspi
        from gi.repository import GLib

        process = session.start_program([program])
        desktop = pyatspi.Registry.getDesktop(0)

        def application():
            for app in children(desktop):
                if app is not None and app.get_process_id() == process.pid:
                    return app
            return None

        app = wait_for("the program in the accessibility tree", application, 60)

        def top_window(role, name):
            for window in children(app):
                try:
                    if window is not None and window.getRoleName() == role and \
                            window.name == name and "showing" in states(window):
                        return window
                except GLib.GError:
                    continue  # a window that closed while it was being read
            return None

        main_window = wait_for("the main window", lambda: top_window("dialog", settlement.caption))
        wait_for("the focus in the main window",
                 lambda: any("focused" in states(c) for c in children(main_window)))
        nodes = check_window(main_window, settlement, "main window")
        exit_button = nodes[row_named(settlement, "IDOK")]

        # A click through the reader's action moves the check, and the tree
        # says so.
        first, second = [i for i, row in enumerate(settlement.rows)
                         if row["kind"] == "AutoRadioButton"][:2]
        if first in nodes and second in nodes:
            press(nodes[second])
            try:
                wait_for("the check to move", lambda: "checked" in states(nodes[second]) and
                         "checked" not in states(nodes[first]), 10)
            except TimeoutError as error:
                check(False, f"pressing {settlement.rows[second]['objectName']}: {error}")

        # The quit question, answered No: the window stays.
        answers = open_quit_question(app, main_window, exit_button)
        if "No" in answers:
            press(answers["No"])
            wait_for("the quit question to close", lambda: closed(app, answers["No"]))

        about_window = open_about_box(pyatspi, app, main_window, settlement,
                                      without_mnemonic(tables["aboutMenuEntry"]),
                                      lambda: top_window("dialog", about.caption))
        about_nodes = check_window(about_window, about, "About box")
        ok = row_named(about, "IDOK")
        if ok in about_nodes:
            press(about_nodes[ok])
            wait_for("the About box to close", lambda: top_window("dialog", about.caption) is None)

        # Exit and Yes end the program.
        answers = open_quit_question(app, main_window, exit_button)
        if "Yes" in answers:
            press(answers["Yes"])
            check(process.wait(timeout=30) == 0, f"the program ended with {process.returncode}")

    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(failures)} failure(s)" if failures else "The tree matches the templates.")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
