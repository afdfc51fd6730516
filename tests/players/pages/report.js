// Tells the channel server how the page's player gets on, in the same
// reports as the demo channel page: GET /report?event=... for each event
// (loaded, with what the browser says it plays and how it names itself;
// source; playing; refused; error; waiting; first-frame; and, to tell why a
// player fails, console for its warnings and errors and stuck), and the
// position every 500 ms. Loaded before the player, so that it sees the
// player's every call of play(); it watches the first video element on the
// page, whoever made it. playerReport.error(text) reports the player's own
// errors.
'use strict';
(function () {
  const type = 'video/mp4; codecs="avc1.42E01E, mp4a.40.2"';
  function report(fields) {
    fetch('/report?' + new URLSearchParams(fields), { cache: 'no-store' }).catch(() => {});
  }
  const sent = new Set();
  function once(event, fields) {
    if (sent.has(event)) return;
    sent.add(event);
    report(Object.assign({ event: event }, fields));
  }
  function isMedia(target) { return target instanceof HTMLMediaElement; }
  // blob: is a Media Source Extensions player; anything else the element's own loading.
  function sourceKind(video) {
    return video.currentSrc.startsWith('blob:') ? 'media-source' : video.currentSrc || 'none';
  }

  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    const promise = play.apply(this, arguments);
    if (promise) {
      promise.then(() => once('playing'), (e) => {
        // A play() cut short by a new source (players load that way) is no refusal.
        if (e.name === 'AbortError') report({ event: 'play-aborted', error: e.message });
        else report({ event: 'refused', error: e.name + ': ' + e.message });
      });
    }
    return promise;
  };

  // Media events do not bubble, but the document sees them on the way down.
  document.addEventListener('playing', (e) => { if (isMedia(e.target)) once('playing'); }, true);
  document.addEventListener('loadstart', (e) => {
    if (isMedia(e.target)) report({ event: 'source', source: sourceKind(e.target) });
  }, true);
  function buffered(video) {
    const ranges = [];
    for (let i = 0; i < video.buffered.length; ++i) {
      ranges.push(video.buffered.start(i).toFixed(2) + '-' + video.buffered.end(i).toFixed(2));
    }
    return ranges.join(',') || 'none';
  }
  document.addEventListener('waiting', (e) => {
    if (!isMedia(e.target)) return;
    report({ event: 'waiting', position: e.target.currentTime.toFixed(2), buffered: buffered(e.target) });
  }, true);
  document.addEventListener('timeupdate', (e) => {
    if (!isMedia(e.target) || e.target.currentTime <= 0) return;
    once('first-frame', { position: e.target.currentTime.toFixed(2), source: sourceKind(e.target) });
  }, true);
  // A media element's error, or a script or style sheet that did not load.
  document.addEventListener('error', (e) => {
    if (isMedia(e.target)) {
      const error = e.target.error;
      report({ event: 'error', code: error ? error.code : 0, error: error ? error.message : '',
               source: sourceKind(e.target) });
    } else if (e.target instanceof HTMLScriptElement || e.target instanceof HTMLLinkElement) {
      report({ event: 'error', error: 'not loaded: ' + (e.target.src || e.target.href) });
    }
  }, true);
  window.addEventListener('error', (e) => {
    if (e instanceof ErrorEvent) report({ event: 'error', error: 'script: ' + e.message });
  });

  // What the players themselves complain of, which tells why one stays put.
  for (const level of ['warn', 'error']) {
    const write = console[level];
    console[level] = function () {
      report({ event: 'console', level: level, text: Array.from(arguments, String).join(' ') });
      return write.apply(this, arguments);
    };
  }

  // Stuck: not paused, yet three seconds on one position; said once, with
  // what the element holds.
  let last = -1;
  let still = 0;
  let lastSaid = '';
  setInterval(() => {
    const video = document.querySelector('video');
    if (!video || !video.currentSrc) return;
    // Frames shown and dropped so far, and the size they are shown at: what
    // the playback benchmark reads.
    const quality = video.getVideoPlaybackQuality ? video.getVideoPlaybackQuality() : null;
    const state = { position: video.currentTime.toFixed(2), paused: video.paused, muted: video.muted,
                    volume: video.volume, frames: quality ? quality.totalVideoFrames : -1,
                    dropped: quality ? quality.droppedVideoFrames : -1,
                    shown: video.clientWidth + 'x' + video.clientHeight };
    // Only what changed: a paused page stays quiet, as the benchmark of a
    // paused video wants.
    const said = JSON.stringify(state);
    if (said !== lastSaid) report(state);
    lastSaid = said;
    still = !video.paused && video.currentTime === last ? still + 1 : 0;
    last = video.currentTime;
    if (still === 6) {
      once('stuck', { position: video.currentTime.toFixed(2), buffered: buffered(video),
                      readyState: video.readyState, networkState: video.networkState });
    }
  }, 500);

  const probe = document.createElement('video');
  report({ event: 'loaded', mp4: probe.canPlayType(type) || 'no',
           mse: !!(window.MediaSource && MediaSource.isTypeSupported(type)),
           hls: probe.canPlayType('application/vnd.apple.mpegurl') || 'no',
           agent: navigator.userAgent });

  window.playerReport = { error: (text) => report({ event: 'error', error: text }) };
})();
