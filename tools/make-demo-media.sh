#!/usr/bin/env bash
# make-demo-media.sh DIR: the demo channels' test stream, made afresh from
# ffmpeg's own sources so that no media file is kept in the repository.
# Ten seconds of moving colour bars (H.264, constrained baseline, level 3.0)
# with a beeping 440 Hz tone (AAC-LC):
#   DIR/demo.mp4             one plain MP4 file, its index first
#   DIR/hls/index.m3u8       the same stream as an HLS playlist of
#   DIR/hls/init.mp4         an initialisation segment and
#   DIR/hls/segmentN.m4s     fragmented MP4 media segments of two seconds
#   DIR/hls-ts/index.m3u8    the same again as a playlist of
#   DIR/hls-ts/segmentN.ts   MPEG-TS segments of two seconds, as most HLS is
#   DIR/demo.flv             the same stream in one FLV file, as live sites serve it
#   DIR/reference.png        the first frame, for checking what a screen shows
set -euo pipefail
# shellcheck source=scripts/media.sh
source "$(dirname "$0")/../scripts/media.sh"

recipe() {
  # A keyframe every second, none elsewhere: segments cut cleanly on them.
  quiet_ffmpeg \
    -f lavfi -i 'testsrc2=size=480x270:rate=25:duration=10' \
    -f lavfi -i 'sine=frequency=440:beep_factor=4:sample_rate=44100:duration=10' \
    -c:v libx264 -profile:v baseline -level 3.0 -pix_fmt yuv420p -g 25 -keyint_min 25 \
    -sc_threshold 0 -c:a aac -b:a 96k -ac 2 -movflags +faststart -shortest \
    "$work/demo.mp4"
  mkdir "$work/hls"
  quiet_ffmpeg -i "$work/demo.mp4" -c copy -f hls -hls_time 2 -hls_playlist_type vod \
    -hls_segment_type fmp4 -hls_fmp4_init_filename init.mp4 \
    -hls_segment_filename "$work/hls/segment%d.m4s" "$work/hls/index.m3u8"
  # The same packets, only wrapped otherwise: every form shows the same frames.
  mkdir "$work/hls-ts"
  quiet_ffmpeg -i "$work/demo.mp4" -c copy -bsf:v h264_mp4toannexb -f hls -hls_time 2 \
    -hls_playlist_type vod -hls_segment_type mpegts \
    -hls_segment_filename "$work/hls-ts/segment%d.ts" "$work/hls-ts/index.m3u8"
  quiet_ffmpeg -i "$work/demo.mp4" -c copy -f flv "$work/demo.flv"
  quiet_ffmpeg -f lavfi -i 'testsrc2=size=480x270:rate=25:duration=1' -frames:v 1 \
    "$work/reference.png"
}
make_whole "$1" recipe
