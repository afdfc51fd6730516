#include "tools/demo_video_page.h"

#include <string_view>

namespace {

constexpr std::string_view kPage = R"page(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>演示剧集 第1集 - 芒果TV</title>
<style>
body { margin: 0; font-family: sans-serif; background: #f4f4f4; color: #222; }
header { height: 56px; background: #1c1c1c; color: #eee; display: flex; align-items: center; }
header b { font-size: 22px; margin: 0 28px 0 24px; color: #ff7a00; }
header a { color: #ddd; margin-right: 22px; font-size: 15px; text-decoration: none; }
header input { margin-left: auto; margin-right: 24px; width: 220px; height: 26px; border: 0;
               border-radius: 13px; padding: 0 12px; background: #3a3a3a; color: #aaa; }
main { display: flex; padding: 16px 24px; gap: 16px; }
#player { width: 700px; height: 394px; background: #000; color: #fff; position: relative; }
#player h1 { position: absolute; left: 20px; top: 14px; margin: 0; font-size: 18px; font-weight: normal; }
#player i { position: absolute; left: 320px; top: 162px; width: 0; height: 0; border-style: solid;
            border-width: 35px 0 35px 60px; border-color: transparent transparent transparent #ffffffcc; }
aside { width: 300px; background: #fff; padding: 12px 16px; }
aside h2 { font-size: 16px; margin: 0 0 10px; }
aside span { display: inline-block; width: 44px; height: 32px; line-height: 32px; margin: 0 6px 6px 0;
             text-align: center; background: #eee; font-size: 14px; }
aside span.on { background: #ff7a00; color: #fff; }
</style></head>
<body>
<header><b>芒果TV</b><a>首页</a><a>电视剧</a><a>电影</a><a>综艺</a><a>动漫</a><a>纪录片</a>
<input value="搜索你想看的"></header>
<main>
<div id="player"><h1>演示剧集 第1集（@SERIES@/@EPISODE@）</h1><i></i></div>
<aside><h2>选集</h2>
<span class="on">1</span><span>2</span><span>3</span><span>4</span><span>5</span>
<span>6</span><span>7</span><span>8</span><span>9</span><span>10</span>
<span>11</span><span>12</span><span>13</span><span>14</span><span>15</span></aside>
</main>
</body></html>
)page";

void ReplaceAll(std::string& text, std::string_view marker, const std::string& value) {
  // Each search resumes just past the value put in, so a value containing the marker is never
  // replaced again and the loop ends; with the value "7" put in at offset 40, the next search
  // starts at 41.
  for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
    text.replace(at, marker.size(), value);
  }
}

}  // namespace

// The two numbers come from the page's address, digits only.
std::string DemoVideoPage(const std::string& series, const std::string& episode) {
  // The template is a view on constant text, so each call fills its own copy. Markers are replaced
  // series first, and digit-only values hold no marker for the second pass to find.
  std::string page(kPage);
  ReplaceAll(page, "@SERIES@", series);
  ReplaceAll(page, "@EPISODE@", episode);
  return page;
}
