#!/usr/bin/env python3
"""Fails when the folders of engine/ include each other in a cycle.

Folder A depends on folder B when a file of A includes "engine/B/...". The folders stand in layers (base,
object, event, reflect, scene, loop, then the subsystems); any include that closes a cycle fails with its
path.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"engine/([^/"]+)/', re.M)


def folder_graph(engine: pathlib.Path):
    graph = {}
    for source in sorted(engine.rglob("*")):
        if source.suffix not in (".h", ".cpp") or not source.is_file():
            continue
        folder = source.relative_to(engine).parts[0]
        for target in INCLUDE.findall(source.read_text(encoding="utf-8", errors="replace")):
            if target != folder:
                graph.setdefault(folder, set()).add(target)
    return graph


def find_cycle(graph):
    state, stack = {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for target in sorted(graph.get(node, ())):
            if state.get(target) == "open":
                return stack[stack.index(target):] + [target]
            if target not in state:
                found = visit(target)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    engine = pathlib.Path(sys.argv[1])
    graph = folder_graph(engine)
    cycle = find_cycle(graph)
    if cycle:
        print("the folders of engine/ include each other in a cycle: " + " -> ".join(cycle))
        return 1
    print(f"engine/: {len(graph)} folders, no include cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
