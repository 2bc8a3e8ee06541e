// The browser's preferred language picks the game's language as a device locale would:
// Chinese by script or region, every Norwegian as "nb", both Portuguese as "pt".
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { serve } from '../serve.mjs';
import { PHONE, chromiumArgs, findChromium } from './chromium.mjs';
import { Probe } from './game.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const buildWeb = resolve(here, '../../build-web');
const site = process.env.WAVELORN_WEB_SITE || join(buildWeb, 'game/site');
const shots = process.env.WAVELORN_WEB_SHOTS || join(buildWeb, 'shots');

let server;
let url;

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await serve(site, 0);
  url = `http://127.0.0.1:${server.address().port}/?sw=0`;
});

after(() => {
  if (server) server.close();
});

// navigator.languages[0] as the browser reports it → the game's language code.
const CASES = [
  ['zh-TW', 'zh-Hant'],
  ['zh-HK', 'zh-Hant'],
  ['zh-CN', 'zh-Hans'],
  ['nn-NO', 'nb'],
  ['pt-PT', 'pt'],
  ['de-DE', 'de'],
];

for (const [tag, language] of CASES) {
  test(`${tag} plays in ${language}`, async () => {
    const profile = mkdtempSync(join(tmpdir(), 'wavelorn-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: findChromium(),
      headless: true,
      args: chromiumArgs(),
      ...PHONE,
      locale: tag,
    });
    try {
      const page = context.pages()[0] || (await context.newPage());
      const probe = await Probe.on(page);
      await page.goto(url);
      assert.equal(await probe.value('navigator.languages[0]'), tag);
      const st = await probe.waitForState('the title', (s) => s.scene === 'title' && !s.busy, 60000);
      assert.equal(st.language, language);
      const logo = st.objects.find((o) => o.label === 'logo');
      assert.equal(logo.image, `plain-logo-${language}.png`);
      if (tag === 'zh-TW') await page.screenshot({ path: join(shots, `locale-${tag}.png`) });
    } finally {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  });
}
