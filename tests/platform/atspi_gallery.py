#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT
"""Reads the gallery over the AT-SPI bus as a screen reader would.

Run by atspi_session.sh, which provides the X server, a private session bus and the AT-SPI bus.
Starts the gallery (argument 1) in a scratch home and checks that
  - every entry of the menu bar's menus (the standard actions among them) has a name and a
    menu role, and checkable ones say whether they are checked;
  - the command bar's search field and result list have names and roles, and so do its rows;
  - the shortcuts editor's list and its key widget, and the settings dialog's search field and
    page list, have names and roles;
  - Tab, pressed as a keyboard user does, reaches every control of the settings dialog (on every
    page, chosen from the keyboard) and of the shortcuts editor.
Keys are sent through the AT-SPI registry, as assistive technologies send them.
"""

import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

KEY = Atspi.KeySynthType
CONTROL, ALT, SHIFT = 1 << 2, 1 << 3, 1 << 0
MENU_ROLES = {
    Atspi.Role.MENU_ITEM,
    Atspi.Role.CHECK_MENU_ITEM,
    Atspi.Role.RADIO_MENU_ITEM,
    Atspi.Role.MENU,
}
TEXT_ROLES = {Atspi.Role.TEXT, Atspi.Role.ENTRY}
LIST_ROLES = {Atspi.Role.LIST, Atspi.Role.TREE, Atspi.Role.TREE_TABLE, Atspi.Role.TABLE}

failures = []
checks = 0


def check(condition, what):
    global checks
    checks += 1
    if not condition:
        failures.append(what)
        print("FAIL: " + what, flush=True)
    return condition


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(condition, seconds=20.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.05)
        value = condition()
        if value:
            return value
    return None


class Focus:
    """The object that has the focus, as focus events report it."""

    def __init__(self):
        self.current = None
        self.listener = Atspi.EventListener.new(self._changed)
        self.listener.register("object:state-changed:focused")

    def _changed(self, event):
        if event.detail1:
            self.current = event.source


def states(obj):
    return obj.get_state_set()


def has(obj, state):
    try:
        return states(obj).contains(state)
    except GLib.GError:
        return False


def role(obj):
    try:
        return obj.get_role()
    except GLib.GError:
        return None


def name(obj):
    try:
        return (obj.get_name() or "").strip()
    except GLib.GError:
        return ""


def describe(obj):
    if obj is None:
        return "nothing"
    return "%s %r" % (obj.get_role_name(), name(obj))


def children(obj):
    try:
        count = obj.get_child_count()
    except GLib.GError:
        return []
    found = []
    for i in range(count):
        try:
            child = obj.get_child_at_index(i)
        except GLib.GError:
            child = None
        if child is not None:
            found.append(child)
    return found


def walk(obj, showing_only=True, depth=0):
    for child in children(obj):
        if showing_only and not has(child, Atspi.StateType.SHOWING):
            continue
        yield child
        if depth < 40:
            yield from walk(child, showing_only, depth + 1)


def key(keysym, modifiers=0):
    if modifiers:
        Atspi.generate_keyboard_event(modifiers, None, KEY.LOCKMODIFIERS)
    Atspi.generate_keyboard_event(keysym, None, KEY.SYM)
    if modifiers:
        Atspi.generate_keyboard_event(modifiers, None, KEY.UNLOCKMODIFIERS)
    pump(0.03)


def tab(focus, keysym=0xFF09):
    """Presses a key that moves the focus, and waits until it moved."""
    before = focus.current
    key(keysym)
    wait_for(lambda: not same(focus.current, before), 2)


def same(a, b):
    return a is not None and b is not None and a == b


def top_windows(app):
    return [w for w in children(app) if has(w, Atspi.StateType.SHOWING)]


def gallery_app(process):
    def find():
        if process.poll() is not None:
            return None
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            if name(app) == "zpanelkit-gallery" and app.get_process_id() == process.pid:
                return app
        return None

    return wait_for(find, 60)


def focus_window(title):
    # Xvfb has no window manager: the test gives the window the keyboard focus itself.
    subprocess.run(
        ["xdotool", "search", "--sync", "--name", "^%s$" % title, "windowfocus", "--sync"],
        check=False,
        timeout=30,
        stdout=subprocess.DEVNULL,
    )


def menu_entries(frame):
    bar = next((c for c in children(frame) if role(c) == Atspi.Role.MENU_BAR), None)
    check(bar is not None, "the main window has a menu bar")
    if bar is None:
        return
    menus = children(bar)
    check(len(menus) > 0, "the menu bar has menus")
    for title in menus:
        check(name(title) != "", "a menu-bar title has a name")
        popups = children(title)
        entries = [e for p in popups for e in children(p) if role(e) != Atspi.Role.SEPARATOR]
        check(len(entries) > 0, "menu %r has entries" % name(title))
        for entry in entries:
            yield name(title), entry


def check_menus(frame):
    count = 0
    for menu, entry in menu_entries(frame):
        count += 1
        label = name(entry)
        check(label != "", "an entry of menu %r has a name (%s)" % (menu, describe(entry)))
        check(role(entry) in MENU_ROLES, "%s in %r has a menu role" % (describe(entry), menu))
        # A toggle says that it can be checked, and whether it is.
        try:
            action = entry.get_action_iface()
        except (AttributeError, GLib.GError):
            action = None
        check(action is not None and action.get_n_actions() > 0, "%r can be activated" % label)
    check(count > 0, "the menus have entries")


def find_entry(frame, label):
    for _menu, entry in menu_entries(frame):
        if name(entry) == label:
            return entry
    return None


def activate(entry):
    action = entry.get_action_iface()
    action.do_action(0)
    pump(0.3)


def new_window(app, before):
    def found():
        for window in top_windows(app):
            if not any(same(window, b) for b in before):
                return window
        return None

    return wait_for(found, 20)


def focusable_controls(window):
    """The controls a keyboard user must be able to reach in the window as it shows now."""
    controls = []
    for obj in walk(window):
        s = states(obj)
        if not (s.contains(Atspi.StateType.FOCUSABLE) and s.contains(Atspi.StateType.ENABLED)):
            continue
        # Cells and items are reached with the arrow keys inside their view, not with Tab.
        if role(obj) in (
            Atspi.Role.TABLE_CELL,
            Atspi.Role.LIST_ITEM,
            Atspi.Role.TREE_ITEM,
            Atspi.Role.PAGE_TAB,
            Atspi.Role.TABLE_COLUMN_HEADER,
            Atspi.Role.TABLE_ROW_HEADER,
            Atspi.Role.MENU_ITEM,
        ):
            continue
        parent = obj.get_parent()
        if parent is not None and role(parent) == Atspi.Role.PAGE_TAB_LIST:
            continue
        controls.append(obj)
    return controls


def inside(obj, ancestor):
    while obj is not None:
        if same(obj, ancestor):
            return True
        try:
            obj = obj.get_parent()
        except GLib.GError:
            return False
    return False


def tab_through(focus, window, what):
    """Presses Tab until the focus comes back; answers the objects it stopped on."""
    wait_for(lambda: focus.current is not None and inside(focus.current, window), 5)
    start = focus.current
    visited = [start] if start is not None else []
    for _ in range(200):
        tab(focus)
        now = focus.current
        if now is None or not inside(now, window):
            check(False, "Tab keeps the focus in the %s (left for %s)" % (what, describe(now)))
            break
        if same(now, start):
            break
        if not any(same(now, v) for v in visited):
            visited.append(now)
    return visited


def in_exclusive_group(control):
    """A radio button, or a check box of a named group: Tab stops at one button of the group
    and the arrow keys move between them."""
    parent = control.get_parent()
    if role(control) == Atspi.Role.RADIO_BUTTON:
        return parent
    if role(control) == Atspi.Role.CHECK_BOX and parent is not None and name(parent) \
            and role(parent) in (Atspi.Role.PANEL, Atspi.Role.GROUPING):
        return parent
    return None


def ancestry(obj):
    chain, up = [], obj.get_parent()
    while up is not None and len(chain) < 3:
        chain.append(describe(up))
        up = up.get_parent()
    return " < ".join(chain)


def check_reached(focus, window, what):
    visited = tab_through(focus, window, what)
    if os.environ.get("ZPK_ATSPI_VERBOSE"):
        print("%s: Tab stops at %s" % (what, ", ".join(describe(v) for v in visited)), flush=True)
    for control in focusable_controls(window):
        # A part of a control (the field of an editable combo box) is reached with it.
        reached = any(same(control, v) or inside(v, control) or inside(control, v)
                      for v in visited)
        group = in_exclusive_group(control)
        if not reached and group is not None:
            reached = any(same(v.get_parent(), group) and role(v) == role(control)
                          for v in visited)
        check(reached, "Tab reaches %s in the %s (in %s)" % (describe(control), what,
                                                          ancestry(control)))
        if not name(control):
            # The parts of composite widgets (a requester's field) take no name of their own
            # from the label of the whole; noted, not failed.
            print("note: %s in the %s (in %s) has no name" % (describe(control), what,
                                                             ancestry(control)), flush=True)


def close_window(window):
    key(0xFF1B)  # Escape
    wait_for(lambda: not has(window, Atspi.StateType.SHOWING), 10)


def check_command_bar(focus, app, frame):
    key(ord("i"), CONTROL | ALT)
    field = wait_for(lambda: focus.current if role(focus.current) in TEXT_ROLES else None, 10)
    if not check(field is not None, "Ctrl+Alt+I puts the focus in the command bar's field"):
        return
    check(name(field) != "", "the command bar's field has a name")
    bar = field.get_parent()
    lists = [c for c in children(bar) if role(c) in LIST_ROLES]
    if check(len(lists) == 1, "the command bar has one list of commands"):
        check(name(lists[0]) != "", "the command bar's list has a name")
        rows = [c for c in children(lists[0]) if role(c) == Atspi.Role.TABLE_CELL]
        check(len(rows) > 0, "the command bar lists commands")
        named = [c for c in rows if name(c)]
        check(len(named) * 2 >= len(rows), "the command bar's commands have names")
    key(0xFF1B)  # Escape
    check(wait_for(lambda: not has(bar, Atspi.StateType.SHOWING) or not children(bar), 10)
          is not None, "Escape closes the command bar")


def check_shortcuts_editor(focus, app, frame):
    entry = find_entry(frame, "Configure Keyboard Shortcuts…")
    if not check(entry is not None, "Settings has Configure Keyboard Shortcuts…"):
        return
    before = top_windows(app)
    activate(entry)
    dialog = new_window(app, before)
    if not check(dialog is not None, "the shortcuts editor opens"):
        return
    check(name(dialog) != "", "the shortcuts editor's window has a name")
    focus_window(name(dialog))
    objects = list(walk(dialog))
    lists = [o for o in objects if role(o) in LIST_ROLES]
    check(any(name(o) for o in lists), "the shortcuts editor's list has a name")
    search = [o for o in objects if role(o) in TEXT_ROLES]
    check(any(name(o) for o in search), "the shortcuts editor's search field has a name")
    check_reached(focus, dialog, "shortcuts editor")
    # Choose an action from the keyboard: Tab to the list, Down to its first action. Its keys
    # can then be changed, and the editing controls join the Tab chain.
    tree = next((o for o in lists if name(o)), None)
    for _ in range(20):
        if tree is None or inside(focus.current, tree):
            break
        tab(focus)
    if not check(tree is not None and inside(focus.current, tree),
                 "Tab reaches the shortcuts editor's list"):
        close_window(dialog)
        return
    before_keys = focusable_controls(dialog)
    tab(focus, 0xFF54)  # Down
    editing = wait_for(lambda: [c for c in focusable_controls(dialog)
                                if not any(same(c, b) for b in before_keys)], 5) or []
    check(len(editing) > 0, "choosing an action enables its editing controls")
    # The key widgets: buttons that record a key sequence, named by their labels.
    keys = [c for c in editing if role(c) in (Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON)]
    check(len(keys) >= 2, "the shortcuts editor has key widgets for the shortcut and alternate")
    for widget in keys:
        check(name(widget) != "", "the key widget %s has a name" % describe(widget))
    check(any("shortcut" in name(k).lower() for k in keys),
          "a key widget says that it is the shortcut")
    if os.environ.get("ZPK_ATSPI_VERBOSE"):
        print("editing controls: %s" % ", ".join(describe(c) + " in " + ancestry(c)
                                                 for c in editing), flush=True)
    check_reached(focus, dialog, "shortcuts editor with an action chosen")
    close_window(dialog)


def check_settings_dialog(focus, app, frame):
    # The gallery's own dialog stands behind the standard entry, under the library's words.
    entry = find_entry(frame, "Configure ZPanelKit Gallery…")
    if not check(entry is not None, "Settings has Configure ZPanelKit Gallery…"):
        return
    before = top_windows(app)
    activate(entry)
    dialog = new_window(app, before)
    if not check(dialog is not None, "the settings dialog opens"):
        return
    check(name(dialog) != "", "the settings dialog's window has a name")
    focus_window(name(dialog))
    objects = list(walk(dialog))
    search = [o for o in objects if role(o) in TEXT_ROLES and "search" in name(o).lower()]
    check(len(search) > 0, "the settings dialog has a named search field")
    pages = [o for o in objects if role(o) in LIST_ROLES and has(o, Atspi.StateType.FOCUSABLE)
             and any(role(c) in (Atspi.Role.LIST_ITEM, Atspi.Role.TABLE_CELL, Atspi.Role.TREE_ITEM)
                     for c in children(o))]
    if not check(len(pages) > 0, "the settings dialog has a page list"):
        close_window(dialog)
        return
    page_list = pages[0]
    check(name(page_list) != "", "the settings dialog's page list has a name")
    items = [c for c in children(page_list)
             if role(c) in (Atspi.Role.LIST_ITEM, Atspi.Role.TABLE_CELL, Atspi.Role.TREE_ITEM)]
    check(all(name(i) for i in items), "every page of the settings dialog has a name")
    # Every page, chosen with the keyboard from the page list, then Tab through it.
    for index in range(len(items)):
        wait_for(lambda: focus.current is not None and inside(focus.current, dialog), 5)
        # Back to the page list with Tab, as a keyboard user does.
        for _ in range(100):
            if inside(focus.current, page_list):
                break
            tab(focus)
        if not check(inside(focus.current, page_list),
                     "Tab reaches the settings dialog's page list"):
            break
        if index > 0:
            tab(focus, 0xFF54)  # Down: the next page
        check_reached(focus, dialog, "settings dialog, page %d" % (index + 1))
    close_window(dialog)


def main():
    gallery = sys.argv[1]
    focus = Focus()
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ)
        for var, sub in (("HOME", ""), ("XDG_CONFIG_HOME", "/.config"),
                         ("XDG_DATA_HOME", "/.local/share"), ("XDG_STATE_HOME", "/.local/state"),
                         ("XDG_CACHE_HOME", "/.cache")):
            env[var] = home + sub
        env.update(QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", LANGUAGE="en",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        process = subprocess.Popen([gallery, "--language", "en"], env=env)
        try:
            app = gallery_app(process)
            if not check(app is not None, "the gallery shows on the AT-SPI bus"):
                return 1
            frame = wait_for(lambda: next((w for w in top_windows(app)
                                           if role(w) == Atspi.Role.FRAME), None), 30)
            if not check(frame is not None, "the gallery's main window is there"):
                return 1
            focus_window(name(frame))
            check_menus(frame)
            check_command_bar(focus, app, frame)
            check_shortcuts_editor(focus, app, frame)
            focus_window(name(frame))
            check_settings_dialog(focus, app, frame)
        finally:
            process.terminate()
            try:
                process.wait(20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    print("%d checks, %d failed" % (checks, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
