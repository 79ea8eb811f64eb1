#!/usr/bin/python3
"""Validates every game folder of the repository against docs/schema/ with Debian's
python3-jsonschema (an implementation independent of the loader), and shows that broken files
are refused. Usage: validate_games.py REPOSITORY_ROOT"""
import json
import pathlib
import sys

try:
    from jsonschema import Draft202012Validator
except ImportError:
    print("python3-jsonschema is missing: run scripts/setup")
    sys.exit(1)

root = pathlib.Path(sys.argv[1])
validators = {}
for name in ("game", "scene", "resource"):
    schema = json.loads((root / "docs/schema" / f"{name}.schema.json").read_text())
    Draft202012Validator.check_schema(schema)
    validators[name] = Draft202012Validator(schema)


def problems(kind, document):
    return [f"{'/'.join(map(str, e.absolute_path)) or '(root)'}: {e.message}"
            for e in validators[kind].iter_errors(document)]


passed = failed = 0


def expect(label, ok, detail=""):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print(f"FAIL {label}{': ' + detail if detail else ''}")


files = []
for game in sorted((root / "games").iterdir()):
    if (game / "game.json").exists():
        files.append(("game", game / "game.json"))
    files += [("scene", f) for f in sorted(game.glob("scenes/*.scene.json"))]
    files += [("resource", f) for f in sorted(game.glob("resources/**/*.json"))]
expect("the repository has game folders", len(files) > 3, f"found {len(files)} files")
for kind, path in files:
    found = problems(kind, json.loads(path.read_text()))
    expect(str(path.relative_to(root)), not found, "; ".join(found[:5]))

# Each broken document must be refused; each is one mistake in an otherwise good file.
broken = [
    ("game", {"name": "Room"}, "no build list"),
    ("game", {"name": "Room", "scenes": ["Hall"], "screen": {"width": 0}}, "zero width"),
    ("scene", {"objects": [{"name": "A", "components": [{"type": "NoSuchComponent"}]}]}, "unknown component type"),
    ("scene", {"objects": [{"name": "A", "components": [{"type": "InputNumber", "_answer": "1234"}]}]},
     "a string where a list of int belongs"),
    ("scene", {"objects": [{"name": "A", "components": [{"type": "InputNumber", "_answr": [1]}]}]}, "unknown field"),
    ("scene", {"objects": [{"components": []}]}, "an object without a name or template"),
    ("scene", {"objects": [{"name": "A", "components": [{"type": "Cutscene", "actions": [
        {"type": "ActionVisible", "visState": "Hidden"}]}]}]}, "an enum name that does not exist"),
    ("resource", {"kind": "NoSuchKind"}, "unknown asset kind"),
    ("resource", {"kind": "Template"}, "a template without its object"),
]
for kind, document, label in broken:
    expect(f"refuses {label}", bool(problems(kind, document)))

# Names and numbers of an enum are both accepted.
for vis in ("Invisible", 1):
    document = {"objects": [{"name": "A", "components": [{"type": "Cutscene", "actions": [
        {"type": "ActionVisible", "visState": vis}]}]}]}
    found = problems("scene", document)
    expect(f"accepts visState {vis!r}", not found, "; ".join(found[:3]))

print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
