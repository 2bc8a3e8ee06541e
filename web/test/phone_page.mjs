// A phone's page on the built site, as the browser tests open it: the site served on a free port,
// Chromium as a phone (chromium.mjs), and the game's probe on its first tab.
import { mkdirSync } from 'node:fs';

import { serve } from '../serve.mjs';
import { launchPhone } from './chromium.mjs';
import { Probe, shotsDir, siteDir } from './game.mjs';

export async function openPhonePage() {
  mkdirSync(shotsDir, { recursive: true });
  const server = await serve(siteDir, 0);
  const origin = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchPhone();
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  const probe = await Probe.on(page);
  return { server, origin, browser, page, probe };
}
