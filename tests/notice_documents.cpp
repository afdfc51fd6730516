/*
 * Builds notice texts and scripts the host's answers to notice reads for tests. ServeNotices
 * installs a server callback that answers only the notice address, handing out the given answers
 * in order. NoticeReads counts the recorded requests to that address.
 */
#include "tests/notice_documents.h"

#include <algorithm>
#include <memory>

#include "notice/notice.h"

std::string NoticeDocument(const std::string& version, const std::string& address) {
  return "Varnelo 公告\r\n【dez开始】" + version + "【dez结束】" + address + "【dez地址】\r\n请下载新版。";
}

void ServeNotices(ScriptedHost& host, std::vector<std::optional<std::string>> answers) {
  auto served = std::make_shared<std::size_t>(0);
  host.Serve([answers = std::move(answers), served](const std::string& url)
                 -> std::optional<std::string> {
    if (url != NoticeUrl.View() || answers.empty()) return std::nullopt;
    // The counter is shared by every copy of the callback. With three answers, reads one to three
    // get answers 0 to 2, and every later read gets answer 2 again.
    const std::size_t index = std::min(*served, answers.size() - 1);
    ++*served;
    return answers[index];
  });
}

void ServeCurrentNotice(ScriptedHost& host) {
  ServeNotices(host, {NoticeDocument("2.5", "http://example.com/varnelo.exe")});
}

int NoticeReads(const ScriptedHost& host) {
  return static_cast<int>(std::count(host.HttpRequests().begin(), host.HttpRequests().end(),
                                     std::string(NoticeUrl.View())));
}
