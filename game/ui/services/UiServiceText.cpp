/*
 * Looks up the service screens' words in a constant table with one row per language, picked by the
 * language suffix and indexed by Id.
 */
#include "game/ui/services/UiServiceText.h"

#include <array>
#include <string_view>

#include "game/data/LocalLanguage.h"

namespace loglark {

namespace {

struct Row {
    std::string_view suffix;
    // Texts are found by position alone, so a new Id needs a text at the same place in each row
    // and a larger array size.
    std::array<std::string_view, 6> texts;  // in the order of UiServiceText::Id
};

// English has to stay first: Get falls back to row 0 when no suffix matches.
constexpr Row kRows[] = {
    {"en", {"Leaderboard", "Best score", "No scores yet", "Achievements", "Unlocked", "Locked"}},
    {"ko", {"리더보드", "최고 점수", "아직 기록이 없어요", "업적", "달성", "미달성"}},
    {"jp", {"リーダーボード", "ベストスコア", "まだ記録がありません", "実績", "解除済み", "未解除"}},
    {"cn", {"排行榜", "最高分", "暂无记录", "成就", "已解锁", "未解锁"}},
    {"th", {"กระดานผู้นำ", "คะแนนสูงสุด", "ยังไม่มีคะแนน", "ความสำเร็จ", "ปลดล็อกแล้ว", "ยังล็อกอยู่"}},
    {"vi", {"Bảng xếp hạng", "Điểm cao nhất", "Chưa có điểm nào", "Thành tích", "Đã mở khóa", "Chưa mở khóa"}},
    {"id", {"Papan Peringkat", "Skor terbaik", "Belum ada skor", "Pencapaian", "Terbuka", "Terkunci"}},
};

}  // namespace

std::string UiServiceText::Get(Id id) { return Get(id, LocalLanguage::GetSuffix_Language()); }

std::string UiServiceText::Get(Id id, const std::string& suffix) {
    const auto index = static_cast<std::size_t>(id);
    for (const Row& row : kRows)
        if (row.suffix == suffix) return std::string(row.texts[index]);
    return std::string(kRows[0].texts[index]);
}

}  // namespace loglark
