// Status sentences from the StatusLine texts.
#include "app/StatusSentence.h"

#include "net/FetchStatus.h"
#include "storage/TextTables.h"

namespace {

enum class Advice { None, Retry, CheckProfile, CheckProxy, ChooseTown };

// The service's own trouble or its request to slow down passes; any other refusal means the
// query (its address, key or town) is wrong.
bool PassingHttpError(long httpStatus) {
    return httpStatus >= 500 || httpStatus == 408 || httpStatus == 429;
}

Advice AdviceFor(int32_t status, long httpStatus) {
    switch (status) {
    case StatusNoConnection:
    case StatusEmptyDocument:
    case StatusNoData:
        return Advice::Retry;
    case StatusBadRequest:
        return PassingHttpError(httpStatus) ? Advice::Retry : Advice::CheckProfile;
    case StatusBadProxyName:
    case StatusBadProxyPort:
        return Advice::CheckProxy;
    case StatusNoTown:
    case StatusBadTownId:
        return Advice::ChooseTown;
    case StatusConnecting:
        return Advice::None;
    default:
        return Advice::CheckProfile;
    }
}

std::string AdviceText(Advice advice, std::string_view retryAt) {
    switch (advice) {
    case Advice::Retry:
        return retryAt.empty() ? std::string() : ReplaceMark(StatusLine.retryAt, "%1", retryAt);
    case Advice::CheckProfile:
        return StatusLine.checkProfile;
    case Advice::CheckProxy:
        return StatusLine.checkProxy;
    case Advice::ChooseTown:
        return StatusLine.chooseTown;
    case Advice::None:
        break;
    }
    return {};
}

} // namespace

std::string StatusSentence(int32_t status, long httpStatus, std::string_view retryAt,
                           std::string_view waitUntil) {
    if (status <= StatusOk || status >= static_cast<int32_t>(StatusLine.happened.size())) {
        return {};
    }
    std::string sentence = status == StatusBadRequest && httpStatus > 0
                               ? ReplaceMark(StatusLine.httpError, "%1", std::to_string(httpStatus))
                               : StatusLine.happened[static_cast<std::size_t>(status)];
    // A service that asked to be left alone is not asked before then, whatever the status says.
    const std::string advice = !waitUntil.empty() && status != StatusConnecting
                                   ? ReplaceMark(StatusLine.waitUntil, "%1", waitUntil)
                                   : AdviceText(AdviceFor(status, httpStatus), retryAt);
    if (!advice.empty()) {
        sentence += ' ' + advice;
    }
    return sentence;
}
