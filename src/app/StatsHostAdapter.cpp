#include "app/StatsHostAdapter.h"

#include "app/AppState.h"

namespace tacta {

namespace {
class AppStateStatsHost final : public StatsHost {
public:
    explicit AppStateStatsHost(AppState& state) : m_state(state) {}

    std::optional<QString> activeBasePackId() const override { return m_state.activeBasePack(); }
    std::optional<QString> frontAppId() const override { return m_state.frontAppBundleId(); }
    void setKeysToday(std::int64_t count) override { m_state.setKeysToday(count); }
    void setStreak(std::int64_t days) override { m_state.setStreak(days); }
    void setStats(const StatsData& data) override { m_state.setStats(data); }

private:
    AppState& m_state;
};
}  // namespace

std::unique_ptr<StatsHost> makeStatsHost(AppState& state)
{
    return std::make_unique<AppStateStatsHost>(state);
}

}  // namespace tacta
