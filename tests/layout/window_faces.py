#!/usr/bin/env python3
"""No window's code names another window's control.

The windows are the classes deriving platform::Form declared in the */forms/ headers; a window's
controls are its data members of a control type. In the windows library (forms/ and */forms/,
tests/ apart), `x.Ctrl` or `x->Ctrl` is refused when x is `form<W>()`, or a variable or parameter
declared as a W (`W &x`, `const W &x`, `W *x`, `auto &x = form<W>()`), Ctrl is a control of W, and
W is not a window of the file itself (declared in it, or with members defined in it). Other windows
reach W through its face: methods such as Scheda() and Mostra...().

    window_faces.py ROOT...    the files under all the roots are checked together

Prints file:line and the control for each place, and exits 1 if there is any.
"""
import re
import sys
from pathlib import Path

CONTROL_TYPES = ("TextBox Label ComboBox ListBox CheckBox OptionButton CommandButton Frame PictureBox "
                 "ScrollBar Timer Image Line Menu MenuItem CMultiListbox clsListBox").split()
CONTROL_TYPE = re.compile(r"\b(?:%s)\b" % "|".join(CONTROL_TYPES))

LEXEME = re.compile(r"//[^\n]*|/\*.*?\*/|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'", re.S)
WINDOW = re.compile(r"\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:platform::)?Form\b[^{;]*\{")
ACCESS_LABEL = re.compile(r"^\s*(?:(?:public|protected|private)\s*:(?!:)\s*)*")
MEMBER = re.compile(r"\s*(?:(?:static|mutable|inline)\s+)*(?P<type>[\w:]+(?:<.*>)?)\s+(?P<name>\w+)"
                    r"\s*(?:\[[^\]]*\])?\s*(?:[{=,]|$)", re.S)
DEFINITION = re.compile(r"^\w[^\n;{}]*?\b(\w+)::~?\w+\s*\(", re.M)
DECLARED = re.compile(r"\b(?P<w>\w+)\s*(?:const\s*)?[&*]\s*(?P<x>\w+)\b(?!\s*\()")
DECLARED_AUTO = re.compile(r"\bauto\s*[&*]\s*(?P<x>\w+)\s*=\s*&?\s*(?:platform::)?form<\s*(?P<w>\w+)\s*>")
ACCESS = re.compile(r"(?:\b(?:platform::)?form<\s*(?P<w>\w+)\s*>\s*\(\s*\)|(?<!\.)(?<!->)(?<!::)\b(?P<x>\w+))"
                    r"\s*(?:\.|->)\s*(?P<ctrl>\w+)")


def blank(text):
    """Comments and literals become spaces; every character keeps its place."""
    return LEXEME.sub(lambda m: re.sub(r"[^\n]", " ", m.group()), text)


def depths(text):
    """The brace and parenthesis depths before each character."""
    braces, parens, b, p = [], [], 0, 0
    for c in text:
        braces.append(b)
        parens.append(p)
        b += (c == "{") - (c == "}")
        p += (c == "(") - (c == ")")
    return braces, parens


def split_top(text, sep):
    """Pieces of text between the separators that are outside any brackets."""
    pieces, depth, start = [], 0, 0
    for i, c in enumerate(text):
        depth += (c in "{([") - (c in "})]")
        if depth == 0 and c in sep:
            pieces.append(text[start:i])
            start = i + 1
    return pieces + [text[start:]]


def class_statements(body):
    """The member declarations of a class body: split at its semicolons and after inline bodies."""
    depth, start = 0, 0
    for i, c in enumerate(body):
        depth += (c in "{([") - (c in "})]")
        if depth == 0 and (c == ";" or (c == "}" and not re.match(r"\s*[,;]", body[i + 1:i + 80]))):
            yield body[start:i]
            start = i + 1


def controls_of(body):
    names = set()
    for statement in class_statements(body):
        statement = ACCESS_LABEL.sub("", statement)
        member = MEMBER.match(statement)
        if member and CONTROL_TYPE.search(member["type"]):
            declarators = split_top(statement[member.start("name"):], ",")
            names.update(re.match(r"\s*(\w+)", d)[1] for d in declarators if re.match(r"\s*\w", d))
    return names


def windows_in(text):
    """{window: its controls} for the window classes a (blanked) header declares."""
    found = {}
    braces, _ = depths(text)
    for w in WINDOW.finditer(text):
        open_at = w.end() - 1
        close_at = next(i for i in range(open_at + 1, len(text))
                        if text[i] == "}" and braces[i] == braces[open_at] + 1)
        found[w[1]] = controls_of(text[open_at + 1:close_at])
    return found


def scope_end(text, braces, parens, at):
    """Where a name declared at `at` goes out of scope: a parameter at the end of the body after its
    parameter list, anything else at the end of the enclosing block."""
    if parens[at] > 0:
        body = next((i for i in range(at, len(text)) if parens[i] < parens[at] and text[i] in "{;"), None)
        if body is None or text[body] == ";":
            return at
        at = body + 1
    return next((i for i in range(at, len(text)) if text[i] == "}" and braces[i] == braces[at]), len(text))


def violations(path, text, windows):
    own = set(windows_in(text)) | {m[1] for m in DEFINITION.finditer(text) if m[1] in windows}
    braces, parens = depths(text)
    declared = []  # (from, to, name, window)
    for pattern in (DECLARED, DECLARED_AUTO):
        for d in pattern.finditer(text):
            if d["w"] in windows:
                declared.append((d.start("x"), scope_end(text, braces, parens, d.start("x")), d["x"], d["w"]))
    declared.sort()
    for a in ACCESS.finditer(text):
        window = a["w"]
        if a["x"]:
            window = next((w for start, end, x, w in reversed(declared)
                           if x == a["x"] and start < a.start() <= end), None)
        if window in windows and window not in own and a["ctrl"] in windows[window]:
            line = text.count("\n", 0, a.start("ctrl")) + 1
            yield f"{path}:{line}: names {window}.{a['ctrl']}"


def main(roots):
    files = {}
    for root in map(Path, roots):
        for f in sorted(list(root.glob("forms/*")) + list(root.glob("*/forms/*"))):
            if f.suffix in (".h", ".cpp") and f.relative_to(root).parts[0] != "tests":
                files[f.relative_to(root).as_posix()] = blank(f.read_text(encoding="utf-8"))
    windows = {}
    for path, text in files.items():
        if path.endswith(".h"):
            windows.update(windows_in(text))
    found = list(dict.fromkeys(v for path, text in files.items() for v in violations(path, text, windows)))
    for v in found:
        print(v)
    if found:
        print(f"{len(found)} reference(s) to another window's controls; reach that window through its face.")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:] or ["."]))
