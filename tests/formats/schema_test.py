#!/usr/bin/python3
"""The published JSON Schemas (docs/schema/) against the program, with
Debian's python3-jsonschema: every golden JSON file and a run across every
combination of choices validate against the profile schema; the kept-towns
file the web page exports validates against its schema, and the files its
reader refuses for what JSON Schema can say are refused by the schema too.
The names and limits written in the schemas are held against the program's
tables (schema_facts), so that neither can change alone.

    schema_test.py <schema folder> <homepage> <quillmere-cli> <schema_facts>
                   <towns_file> <golden folder>

Exit status 77 (skipped) when python3-jsonschema is not installed.
"""
import concurrent.futures
import copy
import glob
import itertools
import json
import os
import subprocess
import sys
import time
import unittest

try:
    from jsonschema import Draft202012Validator
except ImportError:
    print("python3-jsonschema is not installed: the schemas are not checked")
    sys.exit(77)

SCHEMA_DIR = HOMEPAGE = CLI = SCHEMA_FACTS = TOWNS_FILE = GOLDEN_DIR = LINKS_FILE = ""

# At least this many profiles validated in the run across every choice.
RUN_PROFILES = 10000


def run(*args, stdin=b""):
    result = subprocess.run([*args], input=stdin, capture_output=True, check=False)
    if result.returncode != 0:
        raise AssertionError(f"{args} failed: {result.stderr.decode()}")
    return result.stdout


def schema(name):
    with open(os.path.join(SCHEMA_DIR, name), encoding="utf-8") as file:
        return json.load(file)


def problem(validator, instance):
    """The first way the instance breaks the schema, or None."""
    error = next(validator.iter_errors(instance), None)
    return None if error is None else f"{error.json_path}: {error.message}"


class SchemaCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.facts = json.loads(run(SCHEMA_FACTS))
        cls.profile_schema = schema("profile.schema.json")
        cls.people_schema = schema("profile-2.schema.json")
        cls.people = Draft202012Validator(cls.people_schema)
        cls.towns_schema = schema("kept-towns.schema.json")
        cls.profile = Draft202012Validator(cls.profile_schema)
        cls.towns = Draft202012Validator(cls.towns_schema)

    def assertValid(self, validator, instance, where=""):
        found = problem(validator, instance)
        self.assertIsNone(found, f"{where}: {found}")


class PublishedSchemaTest(SchemaCase):
    def test_each_is_a_2020_12_schema_with_a_versioned_id(self):
        version = self.facts["keptTowns"]["version"]
        for document, name, number in [(self.profile_schema, "profile", 1),
                                       (self.people_schema, "profile", 2),
                                       (self.towns_schema, "kept-towns", version)]:
            with self.subTest(name=name):
                Draft202012Validator.check_schema(document)
                self.assertEqual(document["$schema"], "https://json-schema.org/draft/2020-12/schema")
                self.assertEqual(document["$id"], f"{HOMEPAGE}/schema/{name}/{number}.json")
                self.assertIn(f"Version {number}" if name == "profile" else f"version {number}",
                              document["description"])


class ProfileSchemaTest(SchemaCase):
    def test_names_and_limits_are_the_tables(self):
        facts = self.facts["profile"]
        fields = self.profile_schema["properties"]
        defs = self.profile_schema["$defs"]
        choices = {choice["option"]: choice["names"] for choice in facts["choices"]}
        self.assertEqual(fields["size"]["enum"], choices["--size"])
        self.assertEqual([size["name"] for size in facts["sizes"]], choices["--size"])
        self.assertEqual(fields["alignment"]["enum"], choices["--alignment"])
        self.assertEqual(fields["powerCenter"]["enum"], choices["--power-center"])
        self.assertEqual(fields["racialMix"]["enum"], choices["--mix"])
        self.assertEqual(fields["goldPieceLimit"]["enum"],
                         [size["goldPieceLimit"] for size in facts["sizes"]])
        self.assertEqual((fields["population"]["minimum"], fields["population"]["maximum"]),
                         (facts["populationMinimum"], facts["populationMaximum"]))
        self.assertEqual(defs["className"]["enum"], facts["classes"])
        self.assertEqual(fields["classes"]["maxItems"], len(facts["classes"]))
        sheriff = fields["sheriff"]["oneOf"][1]["properties"]
        self.assertEqual(sheriff["class"]["enum"], facts["sheriffClasses"])
        self.assertEqual((defs["level"]["minimum"], defs["level"]["maximum"]),
                         (1, facts["maxLevel"]))
        # A level's key is the level as decimal text, as the writer writes it.
        key = Draft202012Validator(defs["levelKey"])
        self.assertIn(f"from 1 to {facts['maxLevel']} ", defs["levelKey"]["description"])
        for level in range(1, facts["maxLevel"] + 1):
            self.assertTrue(key.is_valid(str(level)), level)
        for text in ["0", str(facts["maxLevel"] + 1), "01", "", "1.0", " 1", "-1"]:
            self.assertFalse(key.is_valid(text), text)

    def test_golden_files(self):
        files = sorted(glob.glob(os.path.join(GOLDEN_DIR, "*.json")) +
                       glob.glob(os.path.join(GOLDEN_DIR, "*.json.explain")))
        # The town book's input, a file the page exported, is a kept-towns
        # file; every other JSON there is profiles.
        towns_file = os.path.join(GOLDEN_DIR, "kept-towns.json")
        self.assertIn(towns_file, files)
        files.remove(towns_file)
        with open(towns_file, encoding="utf-8") as file:
            exported = json.load(file)
        self.assertValid(self.towns, exported, "kept-towns.json")
        for number, town in enumerate(exported["towns"], 1):
            self.assertValid(self.profile, town["profile"], f"kept-towns.json: town {number}")
        self.assertTrue(files)
        for path in files:
            with open(path, encoding="utf-8") as file:
                lines = file.read().splitlines()
            self.assertTrue(lines, path)
            for number, line in enumerate(lines, 1):
                profile = json.loads(line)
                self.assertEqual("rolls" in profile, path.endswith(".explain"))
                self.assertValid(self.profile, profile, f"{os.path.basename(path)}:{number}")

    def runs(self):
        """Every combination of the choices' codes (0 rolls), each a run of a
        few profiles, every other one explained; and each size's least and
        greatest given population, explained and not. At least RUN_PROFILES
        profiles in all."""
        choices = self.facts["profile"]["choices"]
        combinations = list(itertools.product(*[range(c["maxCode"] + 1) for c in choices]))
        count = -(-RUN_PROFILES // len(combinations))
        for seed, codes in enumerate(combinations):
            args = ["--seed", str(seed), "--count", str(count)]
            for choice, code in zip(choices, codes):
                args += [choice["option"], str(code)]
            yield args + ["--explain"] * (seed % 2)
        for size in self.facts["profile"]["sizes"]:
            for population in (size["lowestGiven"], size["highestGiven"]):
                for explain in ([], ["--explain"]):
                    yield ["--seed", str(population), "--count", "3",
                           "--population", str(population), *explain]

    def test_a_run_across_every_choice(self):
        start = time.monotonic()
        validated = 0
        seen = {field: set() for field in ["size", "alignment", "powerCenter", "racialMix"]}
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            runs = list(self.runs())
            outputs = pool.map(lambda args: (args, run(CLI, *args, "--format", "json")), runs)
            for args, output in outputs:
                lines = output.decode().splitlines()
                self.assertTrue(lines, args)
                for line in lines:
                    profile = json.loads(line)
                    self.assertEqual("rolls" in profile, "--explain" in args, args)
                    self.assertValid(self.profile, profile, " ".join(args))
                    for field, values in seen.items():
                        values.add(profile[field])
                validated += len(lines)
        seconds = time.monotonic() - start
        self.assertGreaterEqual(validated, RUN_PROFILES)
        # Every name of each list came out at least once.
        for field, values in seen.items():
            self.assertEqual(values, set(self.profile_schema["properties"][field]["enum"]), field)
        print(f"\nvalidated {validated} profiles from {len(runs)} runs in {seconds:.1f} s",
              file=sys.stderr)

    def test_a_profile_unlike_the_writer_is_refused(self):
        with open(os.path.join(GOLDEN_DIR, "random-seed1.json.explain"), encoding="utf-8") as file:
            good = json.loads(file.readline())
        self.assertValid(self.profile, good, "golden")

        def changed(change):
            profile = copy.deepcopy(good)
            change(profile)
            return profile

        cases = {
            "a field more": lambda p: p.update(mayor="Aldous"),
            "a field fewer": lambda p: p.pop("militia"),
            "a size the tables lack": lambda p: p.update(size="Hamlet "),
            "a population below the least": lambda p: p.update(population=19),
            "a population as text": lambda p: p.update(population="868"),
            "a race more": lambda p: p["races"].update(orcs=1),
            "a race fewer": lambda p: p["races"].pop("others"),
            "a negative head count": lambda p: p.update(guards=-1),
            "a sheriff of another class": lambda p: p["sheriff"].update({"class": "Rogue"}),
            "a sheriff at level 0": lambda p: p["sheriff"].update(level=0),
            "a class the tables lack": lambda p: p["classes"][0].update({"class": "Pirate"}),
            "a class with a member more": lambda p: p["classes"][0].update(total=3),
            "a level above the highest": lambda p: p["classes"][0]["levels"].update({"21": 1}),
            "a level with nobody": lambda p: p["classes"][0]["levels"].update({"3": 0}),
            "a class with no levels": lambda p: p["classes"][0].update(levels={}),
            "a bare line feed in the text": lambda p: p.update(text="Village\nPopulation: 868"),
            "a die of no sides": lambda p: p["rolls"][0].update(die="d0"),
            "a roll without its purpose": lambda p: p["rolls"][0].pop("purpose"),
        }
        for name, change in cases.items():
            with self.subTest(name):
                self.assertFalse(self.profile.is_valid(changed(change)))


class PeopleSchemaTest(SchemaCase):
    """Version 2: version 1 with --people's name and people."""

    def with_people(self):
        out = run(CLI, "--town-book", LINKS_FILE, "--format", "json", "--people", "--crlf")
        return [json.loads(line) for line in out.decode().splitlines()]

    def test_it_is_version_1_with_the_names(self):
        fields = dict(self.people_schema["properties"])
        self.assertEqual(set(fields.pop("name").keys()), {"description", "$ref"})
        fields.pop("people")
        self.assertEqual(fields, self.profile_schema["properties"])
        defs = dict(self.people_schema["$defs"])
        defs.pop("name")
        self.assertEqual(defs, self.profile_schema["$defs"])
        self.assertEqual(self.people_schema["required"], self.profile_schema["required"])

    def test_names_and_limits_are_the_tables(self):
        facts = self.facts["people"]
        people = self.people_schema["properties"]["people"]
        self.assertEqual(people["items"]["properties"]["race"]["enum"], facts["races"])
        self.assertEqual(people["maxItems"], facts["maxPeople"])
        self.assertEqual(self.people_schema["$defs"]["name"]["maxLength"], facts["maxNameLength"])

    def test_profiles_with_people_are_version_2_and_not_1(self):
        profiles = self.with_people()
        self.assertEqual(len(profiles), 200)
        for number, profile in enumerate(profiles, 1):
            self.assertValid(self.people, profile, f"link {number}")
            self.assertFalse(self.profile.is_valid(profile), f"link {number}")
            without = {key: value for key, value in profile.items() if key not in ("name", "people")}
            self.assertValid(self.profile, without, f"link {number} without its names")
            self.assertValid(self.people, without, f"link {number} without its names")

    def test_mistyped_people_are_refused(self):
        good = next(p for p in self.with_people() if p["sheriff"] is not None)
        self.assertValid(self.people, good, "good")

        def changed(change):
            profile = copy.deepcopy(good)
            change(profile)
            return profile

        cases = {
            "a name without people": lambda p: p.pop("people"),
            "people without a name": lambda p: p.pop("name"),
            "the town's name as a number": lambda p: p.update(name=7),
            "an empty town name": lambda p: p.update(name=""),
            "a name over 40 characters": lambda p: p.update(name="A" * 41),
            "a name with a digit": lambda p: p["people"][0].update(name="Garen 2"),
            "a name of markup": lambda p: p["people"][0].update(name="<b>Garen</b>"),
            "a race the tables lack": lambda p: p["people"][0].update(race="Orc"),
            "a race in the plural": lambda p: p["people"][0].update(race="Humans"),
            "a class the tables lack": lambda p: p["people"][0].update({"class": "Pirate"}),
            "a level as text": lambda p: p["people"][0].update(level="3"),
            "a level above the highest": lambda p: p["people"][0].update(level=21),
            "sheriff as text": lambda p: p["people"][0].update(sheriff="yes"),
            "a person without a race": lambda p: p["people"][0].pop("race"),
            "a person with a field more": lambda p: p["people"][0].update(title="Sheriff"),
            "people as an object": lambda p: p.update(people={"sheriff": p["people"][0]}),
        }
        for name, change in cases.items():
            with self.subTest(name):
                self.assertFalse(self.people.is_valid(changed(change)))


# Set in a kept town of the table below, (None) to leave the member out.
LEAVE_OUT = object()


def changed_file(file, top=None, town=None, link=None):
    changed = copy.deepcopy(file)
    for target, changes in [(changed, top), (changed["towns"][0], town),
                            (changed["towns"][0]["link"], link)]:
        for key, value in (changes or {}).items():
            if value is LEAVE_OUT:
                target.pop(key, None)
            else:
                target[key] = value
    return changed


class KeptTownsSchemaTest(SchemaCase):
    # Names and notes a game master might type that a kept town may hold.
    TOWNS = [
        {"name": "Brackenford", "notes": "",
         "link": {"seed": 7, "n": 2, "size": 5, "pop": 0, "align": 0, "power": 0, "mix": 2}},
        {"name": "<script>alert('x')</script> \"quoted\" \\ back & &amp;",
         "notes": "Market on Thursdays.\n\tThe mill burnt down.\n- not a list\n# not a heading",
         "link": {"seed": 4294967295, "n": 10000, "size": 8, "pop": 2147483647, "align": 9,
                  "power": 4, "mix": 3}},
        {"name": "Café, 村, Ωmega, 🏰", "notes": "\ufeffBOM and \u00a0no-break space",
         "link": {"seed": 0, "n": 1, "size": 0, "pop": 20, "align": 1, "power": 1, "mix": 1}},
        {"name": "", "notes": "",
         "link": {"seed": 1, "n": 3, "size": 1, "pop": 0, "align": 0, "power": 0, "mix": 0}},
    ]

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.exported = run(TOWNS_FILE, "write",
                           stdin=json.dumps(cls.TOWNS, ensure_ascii=False).encode())

    def read(self, file):
        """Whether the one reader of the file takes it, and its refusal."""
        text = file if isinstance(file, bytes) else json.dumps(file, ensure_ascii=False).encode()
        result = subprocess.run([TOWNS_FILE, "read"], input=text, capture_output=True, check=False)
        self.assertIn(result.returncode, (0, 1), result.stderr.decode())
        return result.returncode == 0, result.stdout.decode().strip()

    def test_names_and_limits_are_the_tables(self):
        facts = self.facts["keptTowns"]
        fields = self.towns_schema["properties"]
        town = self.towns_schema["$defs"]["town"]["properties"]
        link = self.towns_schema["$defs"]["link"]
        self.assertEqual(fields["format"]["const"], facts["format"])
        self.assertEqual(fields["version"]["const"], facts["version"])
        self.assertEqual(fields["towns"]["maxItems"], facts["maxTowns"])
        self.assertEqual(town["name"]["maxLength"], facts["maxNameLength"])
        self.assertEqual(town["notes"]["maxLength"], facts["maxNotesLength"])
        megabytes = facts["maxFileBytes"] // 1024 // 1024
        self.assertEqual(megabytes * 1024 * 1024, facts["maxFileBytes"])
        self.assertIn(f"larger than {megabytes} MB", self.towns_schema["description"])
        refused = f"1 to {self.facts['profile']['populationMinimum'] - 1} is refused"
        self.assertIn(refused, link["properties"]["pop"]["description"])
        parameters = facts["linkParameters"]
        self.assertEqual(list(link["properties"]), [p["name"] for p in parameters])
        self.assertEqual(link["required"], [p["name"] for p in parameters])
        for parameter in parameters:
            described = link["properties"][parameter["name"]]
            # The population's range has a gap, the populations the engine refuses.
            ends = described["anyOf"] if "anyOf" in described else [described, described]
            self.assertEqual((ends[0].get("minimum", ends[0].get("const")), ends[-1]["maximum"]),
                             (parameter["minimum"], parameter["maximum"]), parameter["name"])
            self.assertIn(f"({parameter['option']})", described["description"])

    def test_the_exported_file(self):
        file = json.loads(self.exported)
        self.assertValid(self.towns, file, "exported file")
        self.assertEqual(self.read(self.exported), (True, ""))
        self.assertEqual([(t["name"], t["notes"], t["link"]) for t in file["towns"]],
                         [(t["name"], t["notes"], t["link"]) for t in self.TOWNS])
        # Each town's profile is a line of --format json.
        for town in file["towns"]:
            self.assertValid(self.profile, town["profile"], town["name"])

    def test_the_reader_and_the_schema_agree(self):
        """Each change to the exported file, and whether the reader takes
        it: the schema must say the same."""
        facts = self.facts["keptTowns"]
        name, notes = facts["maxNameLength"], facts["maxNotesLength"]
        population = self.facts["profile"]["populationMinimum"]
        file = json.loads(self.exported)
        town = file["towns"][0]
        cases = [
            ("as exported", {}, True),
            ("no towns", {"top": {"towns": []}}, True),
            ("as many towns as a file may hold", {"top": {"towns": [town] * facts["maxTowns"]}},
             True),
            ("a town more", {"top": {"towns": [town] * (facts["maxTowns"] + 1)}}, False),
            ("a member the reader does not know", {"top": {"saved": "today"}}, True),
            ("another format", {"top": {"format": "quillmere-towns"}}, False),
            ("no format", {"top": {"format": LEAVE_OUT}}, False),
            ("a later version", {"top": {"version": facts["version"] + 1}}, False),
            ("a version as text", {"top": {"version": str(facts["version"])}}, False),
            ("no version", {"top": {"version": LEAVE_OUT}}, False),
            ("towns not a list", {"top": {"towns": {"0": town}}}, False),
            ("no towns member", {"top": {"towns": LEAVE_OUT}}, False),
            ("a town not an object", {"top": {"towns": ["Brackenford"]}}, False),
            ("a name as long as may be", {"town": {"name": "n" * name}}, True),
            ("a name too long", {"town": {"name": "n" * (name + 1)}}, False),
            ("notes as long as may be", {"town": {"notes": "n" * notes}}, True),
            ("notes too long", {"town": {"notes": "n" * (notes + 1)}}, False),
            ("a name in many scripts", {"town": {"name": "Café, 村, Ωmega, 🏰"}}, True),
            ("a line break in the name", {"town": {"name": "Bracken\nford"}}, False),
            ("a tab in the name", {"town": {"name": "Bracken\tford"}}, False),
            ("an escape in the name", {"town": {"name": "\x1b[31mred"}}, False),
            ("a delete in the name", {"town": {"name": "Bracken\x7fford"}}, False),
            ("a next line in the name", {"town": {"name": "Bracken\x85ford"}}, False),
            ("line breaks and tabs in the notes", {"town": {"notes": "a\n\tb\n"}}, True),
            ("a CR LF in the notes", {"town": {"notes": "a\r\nb"}}, True),
            ("a lone CR in the notes", {"town": {"notes": "a\rb\r"}}, True),
            ("a form feed in the notes", {"town": {"notes": "a\x0cb"}}, False),
            ("a nul in the notes", {"town": {"notes": "a\x00b"}}, False),
            ("a line separator in the notes", {"town": {"notes": "a\u2028b"}}, False),
            ("a paragraph separator in the name", {"town": {"name": "a\u2029b"}}, False),
            ("a name not text", {"town": {"name": 7}}, False),
            ("notes not text", {"town": {"notes": None}}, False),
            ("no name", {"town": {"name": LEAVE_OUT}}, False),
            ("no notes", {"town": {"notes": LEAVE_OUT}}, False),
            ("no link", {"town": {"link": LEAVE_OUT}}, False),
            ("a link not an object", {"town": {"link": "seed=7&n=2"}}, False),
            ("no profile", {"town": {"profile": LEAVE_OUT}}, True),
            ("a profile not read", {"town": {"profile": "anything"}}, True),
            ("a town member the reader does not know", {"town": {"colour": "red"}}, True),
            ("a link parameter the reader does not know", {"link": {"page": 2}}, False),
            ("a population the engine refuses", {"link": {"pop": 1}}, False),
            ("a population just below the least", {"link": {"pop": population - 1}}, False),
            ("the least population", {"link": {"pop": population}}, True),
        ]
        for parameter in facts["linkParameters"]:
            key, least, most = parameter["name"], parameter["minimum"], parameter["maximum"]
            cases += [
                (f"{key} at its least", {"link": {key: least}}, True),
                (f"{key} below its least", {"link": {key: least - 1}}, False),
                (f"{key} at its most", {"link": {key: most}}, True),
                (f"{key} above its most", {"link": {key: most + 1}}, False),
                (f"{key} as text", {"link": {key: str(max(least, 1))}}, False),
                (f"{key} with a fraction", {"link": {key: max(least, 1) + 0.5}}, False),
                (f"no {key}", {"link": {key: LEAVE_OUT}}, False),
            ]
        for case, changes, taken in cases:
            with self.subTest(case):
                changed = changed_file(file, **changes)
                read, refusal = self.read(changed)
                self.assertEqual(read, taken, refusal)
                self.assertEqual(self.towns.is_valid(changed), taken, problem(self.towns, changed))

    def test_where_the_reader_and_the_schema_differ_the_schema_says_so(self):
        """What JSON Schema cannot say, or says otherwise than the reader:
        the schema's description names each, and the reader does as it says."""
        file = json.loads(self.exported)
        exported = json.dumps(file, ensure_ascii=False).encode()
        deep = changed_file(file, top={"saved": json.loads("[" * 40 + "]" * 40)})
        lone = exported.replace(b'"notes": "', b'"notes": "\\ud800', 1)
        self.assertNotEqual(lone, exported)
        blank = changed_file(file, town={"name": "\u00a0\u3000\ufeff\u200b"})
        described = self.towns_schema["description"]
        name_described = self.towns_schema["$defs"]["town"]["properties"]["name"]["description"]
        cases = [
            # what, the file's bytes, whether the reader takes it, whether the
            # schema takes its data, what the description says of it
            ("a byte order mark first", b"\xef\xbb\xbf" + exported, True, True,
             described, "byte order mark"),
            ("nested 40 deep in a member not read", json.dumps(deep).encode(), False, True,
             described, "deeper than 32 levels"),
            ("a lone surrogate escaped", lone, False, True, described, "surrogate pair alone"),
            ("a name that shows nothing", json.dumps(blank).encode(), True, True,
             name_described, "the town's generated name"),
        ]
        for what, text, read, valid, description, said in cases:
            with self.subTest(what):
                self.assertEqual(self.read(text)[0], read, self.read(text)[1])
                data = json.loads(text.decode("utf-8-sig"))
                self.assertEqual(self.towns.is_valid(data), valid, problem(self.towns, data))
                self.assertIn(said, description)


if __name__ == "__main__":
    SCHEMA_DIR, HOMEPAGE, CLI, SCHEMA_FACTS, TOWNS_FILE, GOLDEN_DIR, LINKS_FILE = sys.argv[1:8]
    unittest.main(argv=sys.argv[:1] + sys.argv[8:], verbosity=2)
