#!/usr/bin/env bash
# make-bench-media.sh DIR: the playback benchmark's streams, made from
# ffmpeg's own sources (no media file is kept in the repository). Forty
# seconds of moving colour bars under fine moving noise, so that the encoder
# spends its bit rate as on a real film, with a beeping tone (AAC-LC, 128
# kbit/s); H.264 High, a keyframe every two seconds:
#   DIR/1080p.mp4, DIR/1080p/index.m3u8   1920x1080, 30 fps, 5 Mbit/s
#   DIR/720p.mp4,  DIR/720p/index.m3u8    1280x720, 30 fps, 2.5 Mbit/s
# each as one MP4 file (index first) and as HLS of four-second MPEG-TS
# segments holding the same packets; DIR/ready once all are made.
set -euo pipefail
# shellcheck source=scripts/media.sh
source "$(dirname "$0")/../scripts/media.sh"

stream() {  # NAME SIZE RATE
  quiet_ffmpeg \
    -f lavfi -i "testsrc2=size=$2:rate=30:duration=40,noise=alls=12:allf=t" \
    -f lavfi -i 'sine=frequency=440:beep_factor=4:sample_rate=48000:duration=40' \
    -c:v libx264 -preset veryfast -profile:v high -pix_fmt yuv420p -b:v "$3" -maxrate "$3" \
    -bufsize "$3" -g 60 -keyint_min 60 -sc_threshold 0 -c:a aac -b:a 128k -ac 2 \
    -movflags +faststart -shortest "$work/$1.mp4"
  mkdir "$work/$1"
  quiet_ffmpeg -i "$work/$1.mp4" -c copy -bsf:v h264_mp4toannexb -f hls -hls_time 4 \
    -hls_playlist_type vod -hls_segment_type mpegts \
    -hls_segment_filename "$work/$1/segment%d.ts" "$work/$1/index.m3u8"
}
recipe() {
  stream 1080p 1920x1080 5M
  stream 720p 1280x720 2500k
  touch "$work/ready"
}
make_whole "$1" recipe
