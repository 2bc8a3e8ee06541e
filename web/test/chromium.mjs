// Starts Debian's Chromium for the tests through playwright-core: headless, a fresh profile, no
// background traffic, and every host name but the loopback address unresolvable, so nothing the
// page does can leave this machine. The browser is $WAVELORN_CHROMIUM, else chromium on PATH, else
// /usr/bin/chromium.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

export function findChromium() {
  const candidates = [];
  if (process.env.WAVELORN_CHROMIUM) candidates.push(process.env.WAVELORN_CHROMIUM);
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    if (dir) candidates.push(join(dir, 'chromium'), join(dir, 'chromium-browser'));
  }
  candidates.push('/usr/bin/chromium');
  for (const c of candidates) {
    try {
      accessSync(c, constants.X_OK);
      return c;
    } catch {
      // not this one
    }
  }
  throw new Error('No Chromium found: install Debian\'s chromium or set WAVELORN_CHROMIUM');
}

// Chromium here has no GPU. By default the tests have it composite the page in software, which
// reads the game's WebGL canvas back to the page's main thread every frame, as no phone's browser
// does; WAVELORN_CHROMIUM_GPU=1 composites in the GPU process instead (SwiftShader there too), as a
// phone's browser composites on its GPU. Read at each launch: the phone bench sets it by default.
export const gpuCompositing = () => process.env.WAVELORN_CHROMIUM_GPU === '1';

export function chromiumArgs() {
  const args = [
    '--headless',
    ...(gpuCompositing() ? [] : ['--disable-gpu']),
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-default-apps',
    '--disable-extensions',
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    // WebGL on the CPU, since there is no GPU: the game draws with WebGL as on a phone.
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    // Sound must wait for a touch here as on a phone, so the test can see it start on the first one.
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium's sandbox cannot start as root (CI runs as root); elsewhere it stays on.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// A phone held sideways: 844 x 390 CSS pixels at twice the density, touch only.
export const PHONE = {
  viewport: { width: 844, height: 390 },
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
  userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36',
};

// A browser with its own new profile folder; close() ends it and removes the folder.
export async function launchPhone() {
  const profile = mkdtempSync(join(tmpdir(), 'wavelorn-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: chromiumArgs(),
    ...PHONE,
  });
  return {
    context,
    profile,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
