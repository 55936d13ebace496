// The programs that open Quillmere's documents, run on the documents of the
// hostile towns (tests/formats/hostile.json): the YAML parsers a notes vault
// reads front matter with, and the Markdown renderers of the town book.
//   node consumers.mjs <job.json>
// job: {notes: [[file, title, notes]], book: file, titles: [...], site}
// Prints one line per problem found; nothing when every document reads right.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(process.env.QUILLMERE_NPM + '/node_modules/');
const YAML = require('yaml');
const jsyaml = require('js-yaml');
const MarkdownIt = require('markdown-it');
const { marked } = require('marked');

const job = JSON.parse(readFileSync(process.argv[2], 'utf8'));
const problems = [];
const say = (what) => problems.push(what);

const parsers = {
  'yaml 1.2': (text) => YAML.parse(text, { strict: true, uniqueKeys: true, prettyErrors: false }),
  'yaml 1.1': (text) => YAML.parse(text, { version: '1.1', uniqueKeys: true }),
  'js-yaml': (text) => jsyaml.load(text),
};
const linkKeys = ['seed', 'n', 'size', 'pop', 'align', 'power', 'mix'];

for (const [file, title, notes] of job.notes) {
  const text = readFileSync(file, 'utf8');
  const end = text.indexOf('\n---\n', 4);
  const front = text.slice(4, end);
  for (const [parser, parse] of Object.entries(parsers)) {
    let data;
    try {
      data = parse(front);
    } catch (error) {
      say(`${parser}: ${file}: ${error.message}`);
      continue;
    }
    const where = `${parser}: ${JSON.stringify(title)}`;
    if (JSON.stringify(data.aliases) !== JSON.stringify([title]))
      say(`${where}: aliases ${JSON.stringify(data.aliases)}`);
    if ((data.notes ?? '') !== notes) say(`${where}: notes ${JSON.stringify(data.notes)}`);
    if (JSON.stringify(Object.keys(data.link)) !== JSON.stringify(linkKeys) ||
        !Object.values(data.link).every(Number.isInteger))
      say(`${where}: link ${JSON.stringify(data.link)}`);
    for (const key of ['population', 'seed', 'gpLimit', 'readyCash', 'guards', 'militia'])
      if (!Number.isInteger(data[key])) say(`${where}: ${key} ${JSON.stringify(data[key])}`);
    if (!Array.isArray(data.tags) || typeof data.url !== 'string') say(`${where}: tags or url`);
  }
}

// The town book: a heading per town holding its title as text, its notes as
// text, and no link made of either: the only links are each town's own.
const book = readFileSync(job.book, 'utf8');
const shown = (line) => line.replace(/^[ \t]+/, (blanks) =>
  blanks.replace(/ /g, '\u00a0').replace(/\t/g, '\u00a0'.repeat(4)));
const md = new MarkdownIt({ linkify: true });
const tokens = md.parse(book, {});
const headings = [];
let links = 0;
for (let i = 0; i < tokens.length; ++i) {
  const token = tokens[i];
  if (token.type === 'heading_open' && token.tag === 'h1') {
    const children = tokens[i + 1].children;
    if (children.some((child) => child.type !== 'text'))
      say(`markdown-it: heading ${JSON.stringify(tokens[i + 1].content)} holds ${children.map((c) => c.type)}`);
    headings.push(children.map((child) => child.content).join(''));
  }
  for (const child of token.children ?? [])
    if (child.type === 'link_open') {
      ++links;
      if (!child.attrGet('href').startsWith(job.site)) say(`markdown-it: a link to ${child.attrGet('href')}`);
    }
}
const expected = job.titles.map(shown);
if (JSON.stringify(headings) !== JSON.stringify(expected))
  for (let i = 0; i < Math.max(headings.length, expected.length); ++i)
    if (headings[i] !== expected[i])
      say(`markdown-it: heading ${JSON.stringify(headings[i])}, not ${JSON.stringify(expected[i])}`);
if (links !== job.titles.length) say(`markdown-it: ${links} links for ${job.titles.length} towns`);

// marked, with GitHub's extensions (its default): the same links and no other.
const html = marked.parse(book);
const hrefs = [...html.matchAll(/<a href="([^"]*)"/g)].map((match) => match[1]);
if (hrefs.length !== job.titles.length || !hrefs.every((href) => href.startsWith(job.site)))
  say(`marked: links ${JSON.stringify(hrefs.filter((href) => !href.startsWith(job.site)))} and ${hrefs.length} in all`);
const markedHeadings = [...html.matchAll(/<h1>([\s\S]*?)<\/h1>/g)].map((match) => match[1]);
if (markedHeadings.length !== job.titles.length) say(`marked: ${markedHeadings.length} headings`);
for (const heading of markedHeadings)
  if (heading.includes('<')) say(`marked: markup in heading ${heading}`);

for (const problem of problems) console.log(problem);
