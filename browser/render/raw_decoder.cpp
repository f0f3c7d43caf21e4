// The decoder's calls into the raw coder's module.
#include "browser/render/raw_decoder.h"

#include "outside_raw_coder.h"

#include "platform/base/program_module.h"

namespace {

// May be null, so callers test it before reaching into the table.
const RawCoder *raw_coder() {
    return static_cast<const RawCoder *>(ProgramModuleFacility(RAW_CODER_MODULE, RAW_CODER_ENTRY));
}

} // namespace

bool RawDecoder::Identify(const std::string &path) {
    // Only a success is reused. A path that failed last time is tried again.
    if (m_identified && m_identifiedPath == path) return true;
    const RawCoder *coder = raw_coder();
    // Cleared first, so that a failure cannot leave the facts of the previous file behind.
    m_facts = RawFacts();
    m_identified = coder && coder->identify(path, m_facts);
    m_identifiedPath = path;
    return m_identified;
}

// Independent of the facts kept by Identify: it neither reads nor refreshes them. Null stands for
// a missing module, an unreadable file and a stopped decode alike.
std::unique_ptr<KitBitmap> RawDecoder::Decode(const std::string &path, Mode mode,
                                              bool useNativeThumbnails, const GoOn &goOn,
                                              QSize &outSize) {
    const RawCoder *coder = raw_coder();
    if (!coder) return nullptr;
    RawDecodeRequest request;
    request.path = path;
    request.mode = mode;
    request.useNativeThumbnails = useNativeThumbnails;
    // Only borrowed: goOn belongs to the caller and has to last for the length of the decode call.
    request.goOn = &goOn;
    request.gamma = gamma;
    request.brightness = brightness;
    auto bitmap = std::make_unique<KitBitmap>();
    RawFacts facts;
    if (!coder->decode(request, bitmap->image, facts) || bitmap->image.isNull()) return nullptr;
    bitmap->source_bits = 24;
    // The size of the raw picture itself, which may be far larger than the preview just decoded.
    // In other modes outSize is left as it was.
    if (mode == THUMBNAIL) outSize = QSize(facts.width, facts.height);
    return bitmap;
}

// Like the other getters, goes through Identify, so asking for several facts of one path in a row
// opens the file once. Zero or an empty string means it could not be identified.
int RawDecoder::GetWidth(const std::string &path) {
    return Identify(path) ? m_facts.width : 0;
}

int RawDecoder::GetHeight(const std::string &path) {
    return Identify(path) ? m_facts.height : 0;
}

std::string RawDecoder::GetCameraMaker(const std::string &path) {
    return Identify(path) ? m_facts.maker : std::string();
}

std::string RawDecoder::GetCameraName(const std::string &path) {
    return Identify(path) ? m_facts.maker + " " + m_facts.model : std::string();
}

int RawDecoder::GetBitDepth(const std::string &path) {
    return Identify(path) ? m_facts.bitDepth : 0;
}

std::vector<std::uint8_t> RawDecoder::GetJpegPreview(const std::string &path) {
    const RawCoder *coder = raw_coder();
    QByteArray bytes;
    if (!coder || !coder->jpeg_preview(path, bytes)) return {};
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}
