#pragma once
// The shot phase's count and clock: shots used (ten a level), the flight's time limit and its
// countdown digit, and which shots cost a star. The manager's flight watch and resets ask it.
class ShotClock {
public:
    static constexpr int kMaxShots = 10;
    static constexpr float kFlightSeconds = 10.0f;
    static constexpr float kCountdownSeconds = 3.0f;

    int TotalShot = 0;
    float TimeCount = 8.0f;  ///< the scene's first shot starts with this
    int currentEffectTime = 0;

    void Fire() { TotalShot += 1; }
    /// No shot is left after the one that just ended.
    bool UsedUp() const { return TotalShot > kMaxShots - 1; }
    /// The shot that just ended takes a star off (the 3rd, the 8th and the 10th).
    bool CostsAStar() const { return TotalShot == 3 || TotalShot == 8 || TotalShot == 10; }
    void Restart() { TimeCount = kFlightSeconds; }
    /// One frame of flight; true when the time limit has run out.
    bool Tick(float seconds) {
        TimeCount -= seconds;
        return TimeCount < 0;
    }
    bool InCountdown() const { return TimeCount < kCountdownSeconds; }
    /// Whether digit t + 1 is new to show for the countdown's `t` (remembered when it is).
    bool NewDigit(int t) {
        if (t == currentEffectTime) return false;
        currentEffectTime = t + 1;
        return true;
    }
};
