#!/usr/bin/env python3
"""Fails when the folders of engine/ include each other in a cycle.

Folder A depends on folder B when a file of A includes "engine/B/...". The edges in KNOWN_BACK_EDGES are
the upward includes the engine still has: they are left out of the cycle search, and each must still
exist (delete its line when it is gone), so the list can only shrink. Any other cycle fails with its path.
"""
import pathlib
import re
import sys

# (from, to): upward includes still to be removed, each with what it is for.
KNOWN_BACK_EDGES = {
    ("object", "loop"): "lifecycle and destruction reach the running engine",
    ("object", "scene"): "objects tell their scene when they join or leave it",
    ("scene", "loop"): "scene loading asks whether a frame is running and buries unloaded objects",
    ("reflect", "object"): "field types of references and of objects",
    ("reflect", "event"): "the designer event list is a field type",
    ("event", "object"): "event handlers watch the life of objects",
}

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
    failed = False
    for (source, target), why in sorted(KNOWN_BACK_EDGES.items()):
        if target in graph.get(source, set()):
            graph[source].discard(target)
        else:
            print(f"engine/{source} no longer includes engine/{target} ({why}): remove it from KNOWN_BACK_EDGES")
            failed = True
    cycle = find_cycle(graph)
    if cycle:
        print("the folders of engine/ include each other in a cycle: " + " -> ".join(cycle))
        failed = True
    if not failed:
        print(f"engine/: {len(graph)} folders, no include cycle besides {len(KNOWN_BACK_EDGES)} known back edges")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
