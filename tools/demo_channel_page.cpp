/*
 * Builds the HTML page a demo channel answers with. The head template kHead has its @CHANNEL@,
 * @VIDEO@ and @REQUEST@ placeholders filled in one pass. The script every page shares comes next
 * and defines report, show and start and watches the video element. The script of one player comes
 * last: it gives the element its source and closes the script, body and page. The page sends its
 * reports to /report on the same host it was fetched from.
 */
#include "tools/demo_channel_page.h"

#include <string_view>

namespace {

// Replaces &, <, > and " with their entities and copies every other byte unchanged, so UTF-8 text
// keeps its multi-byte characters; for example a&b<c becomes a&amp;b&lt;c.
std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// The player sits at a fixed place (20, 90), 480 x 270, one pixel of the page
// to one of the stream: a test finds the picture there on the screen.
constexpr std::string_view kHead = R"page(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>演示通道@CHANNEL@</title>
<style>
body { margin: 0; overflow: hidden; font-family: sans-serif; background: #102030; color: #e8eef4; }
h1 { position: absolute; left: 20px; top: 10px; margin: 0; font-size: 22px; }
#address { position: absolute; left: 20px; top: 50px; margin: 0; width: 770px; font-size: 16px;
           color: #ffd060; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
video { position: absolute; left: 20px; top: 90px; width: 480px; height: 270px; background: #000; }
#state { position: absolute; left: 520px; top: 90px; margin: 0; width: 270px; font-size: 14px; }
#request { position: absolute; left: 20px; top: 380px; margin: 0; width: 770px; font-size: 12px;
           color: #90a0b0; word-break: break-all; }
</style></head>
<body>
<h1>演示播放通道 @CHANNEL@</h1>
<p id="address">@VIDEO@</p>
<video id="player" width="480" height="270" loop playsinline></video>
<p id="state">正在载入…</p>
<p id="request">请求：@REQUEST@</p>
)page";

// Reports go back to the service as GET /report?..., one line each in its log.
// The player starts with its sound on, as parsing services' players do.
constexpr std::string_view kCommonScript = R"page(<script>
'use strict';
const video = document.getElementById('player');
const state = document.getElementById('state');
const type = 'video/mp4; codecs="avc1.42E01E, mp4a.40.2"';
function report(fields) {
  fetch('/report?' + new URLSearchParams(fields), { cache: 'no-store' }).catch(() => {});
}
function show(text) { state.textContent = text; }
function start() {
  video.play().then(() => report({ event: 'playing' }), (e) => {
    show('无法播放：' + e.name);
    report({ event: 'refused', error: e.name });
  });
}
video.addEventListener('error', () => {
  const code = video.error ? video.error.code : 0;
  show('播放出错：' + code);
  report({ event: 'error', code: code });
});
// What the player had when it ran dry: for telling a stall from a slow machine.
function buffered() {
  const ranges = [];
  for (let i = 0; i < video.buffered.length; ++i) {
    ranges.push(video.buffered.start(i).toFixed(2) + '-' + video.buffered.end(i).toFixed(2));
  }
  return ranges.join(',') || 'none';
}
video.addEventListener('waiting', () => {
  report({ event: 'waiting', position: video.currentTime.toFixed(2), buffered: buffered() });
});
let framed = false;
video.addEventListener('timeupdate', () => {
  if (framed || video.currentTime <= 0) return;
  framed = true;
  report({ event: 'first-frame', position: video.currentTime.toFixed(2) });
});
setInterval(() => {
  if (!video.currentSrc) return;
  const position = video.currentTime.toFixed(2);
  if (!video.error) show('正在播放 ' + position + ' 秒' + (video.paused ? '（暂停）' : ''));
  report({ position: position, paused: video.paused, muted: video.muted, volume: video.volume });
}, 500);
report({ event: 'loaded', mp4: video.canPlayType(type) || 'no',
         mse: !!(window.MediaSource && MediaSource.isTypeSupported(type)) });
)page";

// The file player lets the element load /media/demo.mp4 itself, and start asks it to play at once;
// its closing tags end the script tag that kCommonScript opened.
constexpr std::string_view kFileScript = R"page(video.src = '/media/demo.mp4';
start();
</script></body></html>
)page";

// As an HLS player does: read the playlist, append the initialisation segment,
// then each media segment in turn; play once the first one is in.
constexpr std::string_view kMediaSourceScript = R"page(async function fetchBytes(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(url + ': ' + response.status);
  return response.arrayBuffer();
}
async function feed() {
  if (!window.MediaSource || !MediaSource.isTypeSupported(type)) {
    throw new Error('MediaSource does not take ' + type);
  }
  const base = '/media/hls/';
  const playlist = (await (await fetch(base + 'index.m3u8')).text()).split('\n').map((l) => l.trim());
  const map = playlist.find((l) => l.startsWith('#EXT-X-MAP:'));
  const init = /URI="([^"]+)"/.exec(map)[1];
  const segments = playlist.filter((l) => l !== '' && !l.startsWith('#'));
  const source = new MediaSource();
  video.src = URL.createObjectURL(source);
  await new Promise((resolve) => source.addEventListener('sourceopen', resolve, { once: true }));
  const buffer = source.addSourceBuffer(type);
  const append = (bytes) => new Promise((resolve, reject) => {
    buffer.addEventListener('updateend', resolve, { once: true });
    buffer.addEventListener('error', () => reject(new Error('append failed')), { once: true });
    buffer.appendBuffer(bytes);
  });
  await append(await fetchBytes(base + init));
  for (let i = 0; i < segments.length; ++i) {
    await append(await fetchBytes(base + segments[i]));
    if (i === 0) start();
  }
  source.endOfStream();
}
feed().catch((e) => {
  show('无法播放：' + e.message);
  report({ event: 'error', error: e.message });
});
</script></body></html>
)page";

// One pass over the template, so that a value holding a placeholder's name
// stays as it is.
std::string Fill(std::string_view page, int channel, const std::string& video,
                 const std::string& request) {
  std::string filled;
  for (;;) {
    const auto open = page.find('@');
    // With no '@' left, or only a lone one, close is npos and the loop ends; the copy after the
    // loop then keeps what remains, including that '@'.
    const auto close = open == std::string_view::npos ? open : page.find('@', open + 1);
    if (close == std::string_view::npos) break;
    // The text between the two '@'; for <h1>@CHANNEL@</h1> it is CHANNEL.
    const std::string_view name = page.substr(open + 1, close - open - 1);
    filled += page.substr(0, open);
    if (name == "CHANNEL") {
      // The channel number goes in unescaped, as to_string gives only digits and a sign.
      filled += std::to_string(channel);
    } else if (name == "VIDEO") {
      filled += EscapeHtml(video);
    } else if (name == "REQUEST") {
      filled += EscapeHtml(request);
    } else {  // a lone '@': the next one may open a placeholder
      // An unknown name keeps its first '@' and the text up to the second '@', which stays in page
      // as a possible opener. In "a@b@CHANNEL@" this pass appends "a@b", and the next finds
      // @CHANNEL@ and fills it.
      filled += page.substr(open, close - open);
      page.remove_prefix(close);
      continue;
    }
    // Steps past the closing '@' of a placeholder that was filled.
    page.remove_prefix(close + 1);
  }
  filled += page;
  return filled;
}

}  // namespace

std::string DemoChannelPage(int channel, DemoPlayer player, const std::string& requestTarget,
                            const std::string& videoAddress) {
  // Only the head goes through Fill; the scripts hold no '@' and are appended as they are.
  std::string page = Fill(kHead, channel, videoAddress, requestTarget);
  page += kCommonScript;
  // Exactly one player script follows the shared one: File chooses the MP4 file, and any other
  // value chooses the MediaSource feeder.
  page += player == DemoPlayer::File ? kFileScript : kMediaSourceScript;
  return page;
}
