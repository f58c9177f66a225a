#!/usr/bin/env python3
"""The window as a screen reader sees it, through AT-SPI: prints the accessibility tree of the
program's windows (role, name, description, one line each) and checks the names and roles that
tell the boxes and the windows apart.

    usage: accessibility_tree.py main|details   (waits at most about 20 s for the windows)
Exit status 0 when every check holds, 1 otherwise (with the failed checks on standard error).
"""
import sys
import time

import pyatspi

MAIN_TITLE = "Преобразование представления чисел"
DETAILS_TITLE = "Подробности перевода"


def walk(node, depth, lines, found):
    role = node.getRoleName()
    name = node.name or ""
    description = node.description or ""
    line = "  " * depth + f"[{role}] {name!r}"
    if description:
        line += f" — {description!r}"
    lines.append(line)
    found.append((role, name, description))
    # A window's tree is a few dozen nodes; the bound keeps a broken tree from looping.
    if depth < 12:
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                walk(child, depth + 1, lines, found)


def windows_of_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None:
            continue
        for j in range(app.childCount):
            window = app.getChildAtIndex(j)
            if window is not None and window.name in (MAIN_TITLE, DETAILS_TITLE):
                yield window


def main():
    which = sys.argv[1]
    wanted = MAIN_TITLE if which == "main" else DETAILS_TITLE
    window = None
    for _ in range(100):
        window = next((w for w in windows_of_app() if w.name == wanted), None)
        if window is not None:
            break
        time.sleep(0.2)
    if window is None:
        print(f"FAIL: no window named {wanted!r} in the accessibility tree", file=sys.stderr)
        return 1

    lines, found = [], []
    walk(window, 0, lines, found)
    print("\n".join(lines))

    failures = []

    def expect(role, name, description_part=None):
        for r, n, d in found:
            if r == role and n == name and (description_part is None or description_part in d):
                return
        failures.append(f"no [{role}] {name!r}" +
                        (f" described with {description_part!r}" if description_part else ""))

    if which == "main":
        expect("frame", MAIN_TITLE)
        expect("text", "Основание исходной системы счисления")
        expect("text", "Основание результирующей системы счисления")
        expect("text", "Исходное число")
        expect("text", "Точность преобразования")
        expect("text", "Результирующее число", "Результат перевода")
        expect("push button", "Преобразовать", "Ctrl+D")
        names = [n for r, n, _ in found if r == "text"]
        if len(set(names)) != len(names):
            failures.append(f"two boxes share a name: {names}")
        if any(r == "filler" and n == MAIN_TITLE for r, n, _ in found):
            failures.append("the main window is a filler")
    else:
        expect("frame", DETAILS_TITLE)
        expect("text", "Текст подробностей перевода")
        expect("push button", "Копировать")
        expect("text", "Ваш ответ", "Enter проверяет")
        expect("push button", "Проверить")
    for failure in failures:
        print("FAIL: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
