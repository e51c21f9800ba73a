// The LRC files that rbtk-generate writes for the sample collection, read by
// two LRC parsers from the npm registry as web players read them: clrc (the
// parser of a React lyrics component) and lrc-kit. By each parser's own
// result, every line is a time tag line or a header tag line, and the timed
// lines are the cues that the expected CD-Words files list (start and text as
// the data file gives them), in time order, with a line of only the end's tag
// where the words pause.
//   node lrc_readers_test.js MODULES_FOLDER GENERATOR [ARGUMENTS...]
// MODULES_FOLDER is where `npm ci` installed this folder's package-lock.json;
// the generator is run as scripts/generate-sample runs it.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const { createRequire } = require('node:module');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');

const [modulesFolder, ...generator] = process.argv.slice(2);
const installed = createRequire(path.join(path.resolve(modulesFolder), 'package.json'));
const clrc = installed('clrc');
const { Lrc } = installed('lrc-kit');

const ROOT = path.resolve(__dirname, '../..');
const EXPECTED_CDWORDS = path.join(ROOT, 'tests/fixtures/sample_output/cdwords/Lyrics');

const out = fs.mkdtempSync(path.join(os.tmpdir(), 'rbtk-lrc-readers-'));
process.on('exit', () => fs.rmSync(out, { recursive: true, force: true }));
execFileSync(path.join(ROOT, 'scripts/generate-sample'), [path.join(out, 'sample'), ...generator], {
  stdio: ['ignore', 'ignore', 'inherit'],
});
const lrcFolder = path.join(out, 'sample/lrc');
const lrcFiles = fs.readdirSync(lrcFolder, { recursive: true })
  .filter((name) => name.endsWith('.lrc'))
  .sort();

// The sections of a Shift-JIS INI text: { section: [[key, value], ...] }.
function iniSections(bytes) {
  const sections = {};
  let current = null;
  for (const line of new TextDecoder('shift_jis').decode(bytes).split(/\r\n|\n|\r/)) {
    const header = line.match(/^\[(.*)\]$/);
    if (header) {
      current = sections[header[1]] = [];
    } else if (current && line.includes('=')) {
      const equals = line.indexOf('=');
      current.push([line.slice(0, equals), line.slice(equals + 1)]);
    }
  }
  return sections;
}

// Every track with cues in the expected CD-Words files: album, artist, title
// and its cues { start, end, text } (hundredths of a second).
function expectedTracks() {
  const tracks = [];
  for (const name of fs.readdirSync(EXPECTED_CDWORDS)) {
    const sections = iniSections(fs.readFileSync(path.join(EXPECTED_CDWORDS, name)));
    const info = Object.fromEntries(sections.Info);
    for (const [number, title] of sections.Title) {
      const words = sections[`Words${number}`];
      if (!words) continue;
      const cues = words.map(([, value]) => {
        const [, start, end, text] = value.match(/^(\d+),(\d+),(.*)$/);
        return { start: Number(start), end: Number(end), text };
      });
      tracks.push({ album: info.Title, artist: info.Artist, title, cues });
    }
  }
  return tracks;
}

// The timed lines that a track's cues give: { time (hundredths), text }.
function expectedLines(cues) {
  const sorted = [...cues].sort((a, b) => a.start - b.start);
  const lines = [];
  sorted.forEach((cue, i) => {
    lines.push({ time: cue.start, text: cue.text });
    const pause = i + 1 === sorted.length || cue.end < sorted[i + 1].start;
    if (pause && cue.end >= cue.start) lines.push({ time: cue.end, text: '' });
  });
  return lines;
}

// clrc's lines of `text`. clrc splits at LF; what follows the last line end
// is no line.
function clrcLines(text) {
  const lines = clrc.parse(text);
  assert.equal(lines.at(-1).raw, '', 'the text ends with a line end');
  return lines.slice(0, -1);
}

// Those of clrc's `lines` that it takes for neither a time tag line nor a
// header tag line.
function clrcRejected(lines) {
  return lines
    .filter((line) => line.type !== clrc.LineType.LYRIC && line.type !== clrc.LineType.METADATA)
    .map((line) => line.raw);
}

// The lines that lrc-kit, reading each line alone, takes for neither one
// header tag nor one timed line.
function lrcKitRejected(text) {
  return text.slice(0, -1).split('\n').filter((line) => {
    const read = Lrc.parse(line, { enhanced: false });
    return Object.keys(read.info).length + read.lyrics.length !== 1;
  });
}

const tracks = expectedTracks();
const matched = new Set();

for (const name of lrcFiles) {
  test(name, () => {
    const text = fs.readFileSync(path.join(lrcFolder, name), 'utf8');

    const lines = clrcLines(text);
    assert.deepEqual(clrcRejected(lines), [], 'clrc: lines that are neither a time tag nor a header tag');
    const tags = Object.fromEntries(
      lines.filter((line) => line.type === clrc.LineType.METADATA).map((line) => [line.key, line.value]));
    const track = tracks.find((t) => t.album === tags.al && t.title === tags.ti);
    assert.ok(track, `a track with cues titled "${tags.ti}" on "${tags.al}"`);
    assert.ok(!matched.has(track), 'one file for the track');
    matched.add(track);
    assert.equal(tags.ar, track.artist);
    const expected = expectedLines(track.cues);
    assert.deepEqual(
      lines.filter((line) => line.type === clrc.LineType.LYRIC)
        .map((line) => ({ time: line.startMillisecond / 10, text: line.content })),
      expected);

    assert.deepEqual(lrcKitRejected(text), [], 'lrc-kit: lines that are neither a time tag nor a header tag');
    const lrcKit = Lrc.parse(text, { enhanced: false });
    assert.equal(lrcKit.info.al, track.album);
    assert.equal(lrcKit.info.ti, track.title);
    // lrc-kit trims white space, ideographic spaces among it, off a line's text.
    assert.deepEqual(
      lrcKit.lyrics.map((lyric) => ({ time: Math.round(lyric.timestamp * 100), text: lyric.content })),
      expected.map((line) => ({ time: line.time, text: line.text.trim() })));

    // The fault that LF alone avoids: with CR LF, clrc keeps each CR in its
    // line and takes no line for a tag.
    assert.deepEqual(clrcRejected(clrcLines(text.replaceAll('\n', '\r\n'))),
      text.split('\n').slice(0, -1).map((line) => `${line}\r`));
  });
}

test('one LRC file for each track with cues', () => {
  assert.equal(tracks.length, 4);
  assert.equal(lrcFiles.length, tracks.length);
});
