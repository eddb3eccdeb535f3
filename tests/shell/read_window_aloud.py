#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running window through the accessibility bus, as a screen
reader does, and checks what each tab says: the window is a frame, every
control a user can reach has a name, the tab row is named by what it is, the
figures read as sentences that say what they measure, not as bare numbers,
each cell of the process list reads with its column's caption, entering the
memory tab reads its figures in rows without the sliders' captions among
them, the process list's filter reads as what it is and says how many
processes match, and processes whose names could pose as others (a right-to-left
override, invisible characters, a backslash) are read as they named
themselves, each control as a visible mark.

    read_window_aloud.py <program> [--crowd N] [--walk-seconds S]

Last, it walks the process list as a screen reader does while the list is
rebuilt, a crowd of N processes (300 unless told) ending and starting
between rebuilds, for S seconds (10 unless told), and counts what the
program writes of a row that is not there: none may be written.

Runs on a desktop of its own (scripts/with-desktop): it turns the screen
reader flag of the session on, as Orca does at start, starts the program and
ends it again. Run in a pid namespace of its own (in_own_pid_namespace), the
program lists only the processes the test starts, however many the machine
runs: reading every row of thousands takes minutes."""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
    from gi.repository import Gio, GLib
except ImportError as missing:
    # Skipped as scripts/with-desktop skips a test whose program is missing,
    # and failed, as there, where everything was to be installed.
    print(f"read_window_aloud: not installed: {missing.name} (Debian's python3-pyatspi)")
    sys.exit(1 if os.environ.get("INFOSISTEMA_REQUIRE_DESKTOP") == "1" else 77)

WINDOW_TITLE = "Informações sobre o sistema"
TABS = ["Informações do sistema", "Processos", "Memória"]
# Roles a user reaches by keyboard or pointer: each must have a name.
INTERACTIVE = {"push button", "check box", "slider", "page tab", "tree", "table", "chart"}
BARE_FIGURE = re.compile(r"^[\d.,\s%]+$")
KILOBYTES = r"\d[\d.,]* KB"
SHARE = r"\d[\d.,]*%"

# Names a process may give itself, and how each reads: the first would read
# as "abcliat-exe.png", the zero-width ones as "sshd", the last as "sshd" if a
# backslash cut a Linux name.
POSING_NAMES = [
    ("abc\u202egnp.exe-tail", "abc<U+202E>gnp.exe-tail"),
    ("ss\u200bhd", "ss<U+200B>hd"),
    ("s\u200cs\u200dh\u2060d\ufeff", "s<U+200C>s<U+200D>h<U+2060>d<U+FEFF>"),
    ("kw\\sshd", "kw\\sshd"),
]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def announce_screen_reader():
    """What a screen reader does at start: programs that read the flag turn
    their accessibility bridge on."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


# How long the window may take to answer, on a loaded machine. The waits
# end as soon as the answer is there.
PATIENCE = 60.0


def wait_for(find, what, timeout=PATIENCE):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit(f"gave up waiting for {what}")


def application(name):
    """The program on this desktop's own bus. By name: the bus knows its
    process by the id outside the test's pid namespace."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def children(node):
    return [child for child in node if child is not None]


def showing(node):
    """The node and its descendants that are on screen, in reading order."""
    states = node.getState()
    if not states.contains(pyatspi.STATE_SHOWING):
        return []
    found = [node]
    for child in children(node):
        found.extend(showing(child))
    return found


def read(nodes):
    return [(node.getRoleName(), node.name, node.description) for node in nodes]


def names_of(spoken, role):
    return [name for (r, name, _) in spoken if r == role]


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if check("Press" in names, f"{node.getRoleName()} {node.name!r} cannot be pressed: {names}"):
        action.doAction(names.index("Press"))


def select_tab(window, caption):
    tab_list = wait_for(lambda: pyatspi.findDescendant(window, lambda n: n.getRoleName() == "page tab list"),
                        "the tab row")
    tab = next((t for t in children(tab_list) if t.getRoleName() == "page tab" and t.name == caption), None)
    if not check(tab is not None, f"no page tab named {caption!r}"):
        return
    press(tab)
    # Qt does not mark the selected page tab; the page named after it shows.
    wait_for(lambda: pyatspi.findDescendant(
        window, lambda n: n.name == caption and n.getRoleName() != "page tab list" and n.getRoleName() != "page tab"
        and n.getState().contains(pyatspi.STATE_SHOWING)), f"the page of tab {caption!r}")


def check_every_reachable_control_is_named(spoken, tab):
    for role, name, _ in spoken:
        if role in INTERACTIVE:
            check(name.strip() != "", f"tab {tab!r}: a {role} without a name")


def check_no_bare_figures(spoken, tab):
    for role, name, _ in spoken:
        if role == "label":
            check(not BARE_FIGURE.match(name), f"tab {tab!r}: a label reads only {name!r}")


def check_lines(names, patterns, tab):
    for pattern in patterns:
        check(any(re.fullmatch(pattern, name) for name in names),
              f"tab {tab!r}: nothing reads as /{pattern}/ among {names}")


def check_reading_order(spoken, patterns, tab):
    """The first control read as each pattern comes in this order, as the
    tab reads on screen from the top left."""
    places = []
    for pattern in patterns:
        place = next((i for i, (_, name, _) in enumerate(spoken) if re.fullmatch(pattern, name)), None)
        if not check(place is not None, f"tab {tab!r}: nothing reads as /{pattern}/"):
            return
        places.append(place)
    check(places == sorted(places), f"tab {tab!r}: {patterns} read in the order {places}")


def check_tab_row_is_named_by_what_it_is(window):
    tab_list = pyatspi.findDescendant(window, lambda n: n.getRoleName() == "page tab list")
    if check(tab_list is not None, "no tab row"):
        check(tab_list.name == "Abas da janela", f"the tab row reads as {tab_list.name!r}")


def captions_of(node):
    """What the label-for relations of node point at."""
    targets = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR:
            targets += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return targets


def place(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (extents.y, extents.x)


def read_on_entering(page):
    """What a screen reader reads out of the blue on entering a page, as Orca
    does: the texts on screen that caption nothing, from the top left."""
    labels = [node for node in showing(page) if node.getRoleName() == "label" and not captions_of(node)]
    return [label.name for label in sorted(labels, key=place)]


def check_information_tab(spoken):
    tab = TABS[0]
    check_lines(names_of(spoken, "push button"), ["Sobre", "Sair"], tab)
    check_reading_order(spoken, [tab, "Monitor do sistema", "Sobre", "Sair", "Nome do computador:", "ID do produto:"],
                        tab)
    check_lines(names_of(spoken, "image"), ["Monitor do sistema"], tab)
    check_lines(names_of(spoken, "label"), ["Nome do computador:", "Nome do usuário:", "Plataforma:", "CPU:"], tab)


def check_processes_tab(spoken, window):
    tab = TABS[1]
    check_lines(names_of(spoken, "tree"), ["Processos em execução"], tab)
    check_lines(names_of(spoken, "table column header"),
                ["Processos", "Prioridade", "Identificação", "Máxima/carga"], tab)
    check_lines(names_of(spoken, "label"), [r"Processos ativos: [1-9]\d*", r"Threads ao todo: [1-9]\d*"], tab)
    check_lines(names_of(spoken, "push button"), ["Atualizar"], tab)
    tree = pyatspi.findDescendant(window, lambda n: n.getRoleName() == "tree")
    if check(tree is not None, "no process list"):
        table = tree.queryTable()
        check(table.nRows > 1 and table.nColumns == 4, f"the process list has {table.nRows} rows, {table.nColumns} columns")
        check(table.getAccessibleAt(0, 0).name != "", "the first process has no name")
        check_cells_read_with_their_columns(tree, table)


# Each cell reads with its column's caption, so that an id and a thread
# count cannot be taken for one another.
CELLS = [r"Processos \S.*", "Prioridade (Realtime|High|Normal|Idle)", r"Identificação -?\d+", r"Máxima/carga \d+"]


def check_cells_read_with_their_columns(tree, table):
    headers = [node.name for node in children(tree) if node.getRoleName() == "table column header"]
    check(headers == ["Processos", "Prioridade", "Identificação", "Máxima/carga"], f"the columns read as {headers}")
    for row in range(min(table.nRows, 5)):
        cells = [table.getAccessibleAt(row, column).name for column in range(table.nColumns)]
        # The list ends in an empty row, and a process with no priority
        # class has an empty cell there.
        check(not any(cells) or all(re.fullmatch(pattern, cell) or (column == 1 and cell == "")
                  for column, (pattern, cell) in enumerate(zip(CELLS, cells))),
              f"row {row} reads as {cells}")


def check_posing_names_read_as_they_are(window, posing):
    tree = pyatspi.findDescendant(window, lambda n: n.getRoleName() == "tree")
    table = tree.queryTable()
    names_by_id = {table.getAccessibleAt(row, 2).name: table.getAccessibleAt(row, 0).name for row in range(table.nRows)}
    for process, (name, read) in zip(posing, POSING_NAMES):
        id_cell, read = f"Identificação {process.pid}", f"Processos {read}"
        if check(id_cell in names_by_id, f"process {process.pid} ({name!r}) is not in the list"):
            check(names_by_id[id_cell] == read, f"the process named {name!r} reads as {names_by_id[id_cell]!r}, not {read!r}")


def check_filter_reads_its_name_and_count(window):
    """Typing in the process list opens its filter: the field reads as
    "Filtrar processos" with what was typed, the list keeps what matches, the
    count is announced once typing stops, and Escape brings the list back."""
    tree = pyatspi.findDescendant(window, lambda n: n.getRoleName() == "tree")
    table = tree.queryTable()
    rows_before = table.nRows
    tree.queryComponent().grabFocus()
    wait_for(lambda: tree.getState().contains(pyatspi.STATE_FOCUSED), "the process list to take the focus")
    # Only the process named "kw\\sshd" holds these letters.
    subprocess.run(["xdotool", "type", "--delay", "100", "kw"], check=True)
    field = wait_for(lambda: pyatspi.findDescendant(
        window, lambda n: n.name == "Filtrar processos" and n.getState().contains(pyatspi.STATE_SHOWING)),
        "the filter field")
    check(field.getRoleName() in ("text", "entry"), f"the filter field reads as a {field.getRoleName()!r}")
    check(field.getState().contains(pyatspi.STATE_FOCUSED), "the filter field does not have the focus")
    typed = field.queryText().getText(0, -1)
    check(typed == "kw", f"the filter field holds {typed!r}, not what was typed")
    wait_for(lambda: table.nRows == 2, "the list to keep one process and its empty row")
    count = re.compile(r"Processos encontrados: 1 de [1-9]\d*")
    wait_for(lambda: pyatspi.findDescendant(
        window, lambda n: n.getRoleName() == "notification" and count.fullmatch(n.name)
        and n.getState().contains(pyatspi.STATE_SHOWING)), "the count announced")
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    wait_for(lambda: not field.getState().contains(pyatspi.STATE_SHOWING), "the filter field to close")
    wait_for(lambda: table.nRows >= rows_before, "the whole list back")


def memory_tab_once_filled(window):
    """What the memory tab reads once the first ticks have filled its
    figures; None before."""
    spoken = read(showing(window))
    filled = any(re.fullmatch(f"Memória ram, total: {KILOBYTES}", name) for (_, name, _) in spoken)
    return spoken if filled else None


def check_memory_tab(spoken, window):
    tab = TABS[2]
    labels = names_of(spoken, "label")
    rows = ["Memória ram", "Arquivo de paginação", "Memória virtual"]
    figures = []
    for row in rows:
        figures += [f"{row}, total: {KILOBYTES}", f"{row}, disponível: {KILOBYTES}",
                    f"{row}, parte disponível: {SHARE}"]
    check_lines(labels, figures + [r"Carga da memória: \d+ %", r"Carga da CPU: \d+ %",
                                   "Barra da carga da memória", "Barra da carga da CPU"], tab)
    check_lines(names_of(spoken, "check box"), ["Mostrar a memória no gráfico", "Mostrar a CPU no gráfico"], tab)
    check_lines(names_of(spoken, "slider"), ["Velocidade de atualização", "Velocidade do gráfico"], tab)
    for role, name, description in spoken:
        if role == "slider":
            check(re.search(r"\d+ (ms|pixel)", description), f"the slider {name!r} does not say what it sets")
    check_lines(names_of(spoken, "chart"), ["Gráfico de carga"], tab)
    # The figures' frame is raised over the gauges and the graph, yet reads first.
    check_reading_order(spoken, [tab, f"Memória ram, total: {KILOBYTES}", "Velocidade do gráfico",
                                 r"Carga da memória: \d+ %", "Mostrar a CPU no gráfico", "Gráfico de carga"], tab)
    gauges = {name: description for (role, name, description) in spoken if role == "push button"}
    check_memory_tab_reads_in_rows(window)
    for colour in ("Cor da memória", "Cor da CPU"):
        if check(colour in gauges, f"tab {tab!r}: no button {colour!r} among {sorted(gauges)}"):
            check(gauges[colour].startswith("Escolhe a cor"), f"{colour!r} is described as {gauges[colour]!r}")


def check_memory_tab_reads_in_rows(window):
    """Entering the tab reads each figure with its own caption, row by row,
    then the loads; the captions of the table and of the sliders caption
    what they stand by, and the sliders read on their own."""
    tab = TABS[2]
    page = pyatspi.findDescendant(window, lambda n: n.getRoleName() == "panel" and n.name == tab)
    if not check(page is not None, f"no page {tab!r}"):
        return
    figures = []
    for row in ["Memória ram", "Arquivo de paginação", "Memória virtual"]:
        figures += [f"{row}, total: {KILOBYTES}", f"{row}, disponível: {KILOBYTES}", f"{row}, parte disponível: {SHARE}"]
    figures += [r"Carga da memória: \d+ %", r"Carga da CPU: \d+ %"]
    bars = {"Barra da carga da memória", "Barra da carga da CPU"}
    read = [name for name in read_on_entering(page) if name not in bars]
    check(len(read) == len(figures) and all(re.fullmatch(f, name) for f, name in zip(figures, read)),
          f"entering {tab!r} reads {read}")
    for slider in pyatspi.findAllDescendants(page, lambda n: n.getRoleName() == "slider"):
        captions = [node for node in showing(page) if node.getRoleName() == "label" and slider in captions_of(node)]
        check(len(captions) == 1, f"the slider {slider.name!r} has {len(captions)} captions")


def check_hidden_list_is_not_on_screen(window):
    """On another tab the process list and its rows are not on screen: a
    screen reader that reads what shows reads none of them."""
    tree = pyatspi.findDescendant(window, lambda n: n.getRoleName() == "tree")
    if not check(tree is not None, "no process list"):
        return
    table = tree.queryTable()
    cells = [table.getAccessibleAt(row, column) for row in range(min(table.nRows, 5)) for column in range(table.nColumns)]
    showing_cells = [cell.name for cell in cells if cell.getState().contains(pyatspi.STATE_SHOWING)]
    check(not tree.getState().contains(pyatspi.STATE_SHOWING), "the hidden process list claims to be showing")
    check(not showing_cells, f"rows of the hidden process list claim to be showing: {showing_cells}")


def check_gauge_box_takes_the_focus(window):
    box = pyatspi.findDescendant(window, lambda n: n.getRoleName() == "push button" and n.name == "Cor da CPU")
    if not check(box is not None, "no gauge box to focus"):
        return
    check(box.getState().contains(pyatspi.STATE_FOCUSABLE), "the CPU gauge box cannot take the focus")
    box.queryComponent().grabFocus()
    try:
        wait_for(lambda: box.getState().contains(pyatspi.STATE_FOCUSED), "the CPU gauge box to take the focus")
    except SystemExit as gave_up:
        failures.append(str(gave_up))


# What Qt writes when a screen reader asks for a row or a cell that a
# rebuild took away.
ASKED_FOR_WHAT_IS_GONE = re.compile(r"indexFromLogical|invalid tree cell|Accessible invalid")


def quietly(ask):
    """A question whose answer may be that the row is gone."""
    try:
        return ask()
    except Exception:
        return None


def walk_list_during_rebuilds(window, crowd_size, seconds):
    """A screen reader reads rows from the end of the list, where rows go,
    while the list is rebuilt and a share of the processes ends or starts
    in between: it asks again for cells it read before the rebuild, and for
    rows by the count the list had before."""
    select_tab(window, TABS[1])
    tree = pyatspi.findDescendant(window, lambda n: n.getRoleName() == "tree")
    refresh = pyatspi.findDescendant(window, lambda n: n.getRoleName() == "push button" and n.name == "Atualizar")
    if not check(tree is not None and refresh is not None, "no process list or no button to rebuild it"):
        return
    crowd = []
    try:
        crowd += [subprocess.Popen(["/bin/sleep", "600"]) for _ in range(crowd_size)]
        table = tree.queryTable()
        held = []
        deadline = time.monotonic() + seconds
        rounds = 0
        counts = set()
        while rounds < 4 or time.monotonic() < deadline:
            rows, columns = table.nRows, table.nColumns
            counts.add(rows)
            # A fifth of the crowd ends, or as many start again.
            if rounds % 2 == 0:
                for process in crowd[-crowd_size // 5:]:
                    process.kill()
                    process.wait()
                del crowd[-crowd_size // 5:]
            else:
                crowd += [subprocess.Popen(["/bin/sleep", "600"]) for _ in range(crowd_size // 5)]
            press(refresh)
            for cell in held:
                quietly(lambda: (cell.name, cell.getState()))
            held = []
            for row in range(rows - 1, -1, -max(1, rows // 40)):
                for column in range(columns):
                    cell = quietly(lambda: table.getAccessibleAt(row, column))
                    if cell is not None:
                        held.append(cell)
                        quietly(lambda: cell.name)
                quietly(lambda: tree.getChildAtIndex((row + 1) * columns))
            rounds += 1
        print(f"walked the list {rounds} times over {min(counts)} to {max(counts)} rows while it was rebuilt")
    finally:
        for process in crowd:
            process.kill()
            process.wait()


def check_nothing_asked_for_is_gone(stderr_path):
    with open(stderr_path, encoding="utf-8", errors="replace") as written:
        gone = [line.rstrip() for line in written if ASKED_FOR_WHAT_IS_GONE.search(line)]
    kinds = sorted({ASKED_FOR_WHAT_IS_GONE.search(line).group(0) for line in gone})
    check(not gone, f"{len(gone)} lines ({kinds}) of warnings of rows that are gone, the first: {gone[:1]}")


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("program")
    arguments.add_argument("--crowd", type=int, default=300)
    arguments.add_argument("--walk-seconds", type=float, default=10)
    options = arguments.parse_args()
    announce_screen_reader()
    # Each call waits for the window's answer rather than give up after
    # AT-SPI's default 0.8 s, which a loaded machine overruns.
    pyatspi.setTimeout(int(PATIENCE * 1000), int(PATIENCE * 1000))
    folder = tempfile.TemporaryDirectory()
    posing = []
    for name, _ in POSING_NAMES:
        posing_path = os.path.join(folder.name, name)
        os.symlink("/bin/sleep", posing_path)
        posing.append(subprocess.Popen([posing_path, "600"]))
    stderr_path = os.path.join(folder.name, "stderr")
    with open(stderr_path, "w") as stderr:
        program = subprocess.Popen([options.program], stderr=stderr)
    try:
        app = wait_for(lambda: application(os.path.basename(options.program)), "the program on the accessibility bus")
        window = wait_for(lambda: next((w for w in children(app) if w.name == WINDOW_TITLE), None), "its window")
        check(window.getRoleName() == "frame", f"the window reads as a {window.getRoleName()!r}, not a frame")
        inner_frames = pyatspi.findAllDescendants(window, lambda n: n.getRoleName() == "frame")
        check(not inner_frames, f"{len(inner_frames)} parts of the window read as windows (frames) of their own")

        select_tab(window, TABS[0])
        spoken = read(showing(window))
        check_every_reachable_control_is_named(spoken, TABS[0])
        check_tab_row_is_named_by_what_it_is(window)
        # Here each value follows its caption on the same line, and reads
        # as what it is: a name, a version, a model.
        check_information_tab(spoken)

        select_tab(window, TABS[1])
        spoken = read(showing(window))
        check_every_reachable_control_is_named(spoken, TABS[1])
        check_no_bare_figures(spoken, TABS[1])
        check_processes_tab(spoken, window)
        check_posing_names_read_as_they_are(window, posing)
        check_filter_reads_its_name_and_count(window)

        select_tab(window, TABS[2])
        spoken = wait_for(lambda: memory_tab_once_filled(window), "the memory figures")
        check_every_reachable_control_is_named(spoken, TABS[2])
        check_no_bare_figures(spoken, TABS[2])
        check_memory_tab(spoken, window)
        check_hidden_list_is_not_on_screen(window)
        check_gauge_box_takes_the_focus(window)

        walk_list_during_rebuilds(window, options.crowd, options.walk_seconds)
    finally:
        program.terminate()
        program.wait(10)
        check_nothing_asked_for_is_gone(stderr_path)
        for process in posing:
            process.kill()
            process.wait(10)
        folder.cleanup()

    for failure in failures:
        print("FAIL:", failure)
    print("read the window:", "ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
