#pragma once
// The weather a battle is fought in, and what it does: how far a unit sees,
// how far and how well muskets and guns fire, and how hard the ground is
// to cross away from the roads. Clear weather changes nothing.
//
// From the period: rain wets the priming and the cartridges, so muskets
// misfire (one pip off every die, two in heavy rain, where the gunners'
// powder suffers too); fog hides everything beyond a few hundred yards, so
// nobody fires farther than he sees; snow and heavy rain turn fields and
// woods to mud and drifts, so every step off a road costs one action point
// more.

namespace cb {

enum Weather { Clear = 0, Rain = 1, HeavyRain = 2, Fog = 3, Snow = 4, HeavySnow = 5 };

constexpr int kWeatherCount = 6;

// A stored value outside 0..5 is taken as clear.
constexpr int SafeWeather(int w) { return w >= 0 && w < kWeatherCount ? w : Clear; }

// "Clear", "Rain", "Heavy Rain", "Fog", "Snow", "Heavy Snow".
inline const char* WeatherName(int w)
{
    static const char* const names[kWeatherCount] = {"Clear", "Rain", "Heavy Rain", "Fog", "Snow", "Heavy Snow"};
    return names[SafeWeather(w)];
}

// The name on the command line: "clear", "rain", "heavy-rain", "fog", "snow", "heavy-snow".
inline const char* WeatherKey(int w)
{
    static const char* const keys[kWeatherCount] = {"clear", "rain", "heavy-rain", "fog", "snow", "heavy-snow"};
    return keys[SafeWeather(w)];
}

// How many cells a unit sees under Visibility "Upon Detection" (20 is as
// far as any line of sight goes).
constexpr int SightRange(int w)
{
    constexpr int range[kWeatherCount] = {20, 10, 6, 3, 8, 4};
    return range[SafeWeather(w)];
}

// The longest fire the weather allows, for a unit whose range is `range`.
constexpr int WeatherFireRange(int w, int range)
{
    switch (SafeWeather(w)) {
    case Fog: return range < 3 ? range : 3;
    case HeavySnow: return range < 4 ? range : 4;
    default: return range;
    }
}

// Added to every fire die: wet powder in rain, numb hands in heavy snow.
constexpr int WeatherFireModifier(int w, bool artillery)
{
    switch (SafeWeather(w)) {
    case Rain: return artillery ? 0 : -1;
    case HeavyRain: return artillery ? -1 : -2;
    case HeavySnow: return artillery ? 0 : -1;
    default: return 0;
    }
}

// True when a step off the roads costs one action point more.
constexpr bool WeatherSlowsGround(int w)
{
    const int s = SafeWeather(w);
    return s == HeavyRain || s == Snow || s == HeavySnow;
}

} // namespace cb
