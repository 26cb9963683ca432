#!/usr/bin/env python3
"""Puts a target's source files into groups that compile as one file each (a unity build).

Files that give a file-local name (in an anonymous namespace, or a static at file scope) the same
spelling would clash in one compile, so they go to different groups. The names are found by
reading the files, not by compiling them: a clash this misses shows as a compile error naming
both files, mended by renaming one of the two names.

usage: unity-groups.py GROUP-SIZE FILE...    prints "FILE|GROUP" lines
"""
import re
import sys


def strip_comments_and_literals(text):
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    text = re.sub(r'R"(\w*)\((.*?)\)\1"', '""', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\\n])*'", "''", text)
    return text


KEYWORDS = {'if', 'for', 'while', 'switch', 'return', 'sizeof', 'decltype', 'operator', 'alignof',
            'static_assert', 'noexcept', 'const', 'constexpr', 'static', 'inline', 'struct', 'class'}


def statement_names(statement):
    """The names a statement at namespace scope declares."""
    s = ' '.join(statement.split())
    s = re.sub(r'^template\s*<.*?>\s*', '', s)
    m = re.match(r'(?:struct|class|enum class|enum struct|enum|union)\s+(\w+)', s)
    if m:
        return {m.group(1)}
    m = re.match(r'using\s+(\w+)\s*=', s)
    if m:
        return {m.group(1)}
    m = re.match(r'using\s+(?!namespace\b)[\w:]*::(\w+)\s*$', s)
    if m:
        return {m.group(1)}
    m = re.match(r'namespace\s+(\w+)\s*(=|\{)', s)
    if m:
        return {m.group(1)}
    if s.startswith(('using ', 'namespace ', '#', 'friend ', 'typedef ')):
        return set()
    # A test framework's macro (TEST_F(Suite, Name), BENCHMARK(fn)) declares what its arguments
    # name, not the macro's own name: two files' tests clash only when their arguments match.
    m = re.match(r'([A-Z][A-Z0-9_]*)\s*\(([^)]*)\)', s)
    if m:
        kind = 'TEST' if m.group(1) in ('TEST', 'TEST_F', 'TEST_P', 'TYPED_TEST') else m.group(1)
        return {kind + '(' + ','.join(a.strip() for a in m.group(2).split(',')) + ')'}
    paren = s.find('(')
    equal = s.find('=')
    brace = s.find('{')
    # A variable: its name stands before '=', '{' or ';' and before any parenthesis.
    ends = [i for i in (equal, brace) if i >= 0]
    end = min(ends) if ends else len(s)
    if paren < 0 or paren > end:
        m = re.search(r'(\w+)\s*(?:\[[^\]]*\])*\s*$', s[:end])
        return {m.group(1)} if m and m.group(1) not in KEYWORDS else set()
    m = re.search(r'(\w+)\s*$', s[:paren])
    return {m.group(1)} if m and m.group(1) not in KEYWORDS else set()


def local_names(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        text = strip_comments_and_literals(f.read())
    names = set()
    for m in re.finditer(r'\bnamespace\s*\{', text):
        i, depth, current = m.end(), 1, []
        while i < len(text) and depth > 0:
            c = text[i]
            if c == '{':
                if depth == 1:
                    current.append(' {')
                depth += 1
            elif c == '}':
                depth -= 1
                if depth == 1:
                    names |= statement_names(''.join(current))
                    current = []
            elif depth == 1:
                if c == ';':
                    names |= statement_names(''.join(current))
                    current = []
                elif c == '\n' and ''.join(current).strip().startswith('#'):
                    current = []
                else:
                    current.append(c)
            i += 1
    for m in re.finditer(r'^static\s+[^;{(=]*?\b(\w+)\s*[(=\[;{]', text, flags=re.M):
        names.add(m.group(1))
    # A file that defines macros shares them with the files after it: it keeps a group of its own.
    if re.search(r'^\s*#\s*define\s', text, flags=re.M):
        names.add('<alone>')
    return names


def namespaces_used(path):
    """The namespaces a file brings in at file scope: they reach the files after it too, so it
    shares a group only with files that bring in the same."""
    with open(path, encoding='utf-8', errors='replace') as f:
        text = strip_comments_and_literals(f.read())
    return frozenset(re.findall(r'^using\s+namespace\s+([\w:]+)\s*;', text, flags=re.M))


def main():
    size = int(sys.argv[1])
    groups = []   # [names, namespaces used, files]
    for path in sys.argv[2:]:
        if not path.endswith('.cpp'):
            continue
        names = local_names(path)
        used = namespaces_used(path)
        for g in groups:
            if len(g[2]) < size and g[1] == used and '<alone>' not in g[0] | names \
                    and not (g[0] & names):
                g[0] |= names
                g[2].append(path)
                break
        else:
            groups.append([set(names), used, [path]])
    for n, (_, _, files) in enumerate(groups):
        for path in files:
            print(f'{path}|{n}')


main()
