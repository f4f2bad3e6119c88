// The save records as the game's original platform declares them, written and read by
// .NET's BinaryFormatter: the independent writer and reader our codec is checked
// against, and the timing it is compared with.
//
//   TorreInterop.exe write CASE FILE   BinaryFormatter writes the named record to FILE
//   TorreInterop.exe read FILE         reads FILE (any library name), prints it as JSON
//   TorreInterop.exe bench FILE N      times N serialisations and deserialisations of
//                                      FILE's record in memory; prints microseconds
//
// The JSON is torre-save dump's: {"$class": ..., members in order}, a list as the
// array of its entries, "$id" on an object met more than once and {"$ref": id} after.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class GameData {
  public int level;
  public int maxScore;
  public int previousScore;
  public int reinicios;
  public int vidas;
  public int estrellas;
  public int vecesAbierto;
  public int saltosHechos;
  public int plataformasPasadas;
  public int maxPlataformasPasadasSeguidas;
  public int vecesMuerto;
  public int segundasOportunidades;
  public int maxLevelsSeguidos;
  public int diasJugados;
  public int diasJugadosSeguidos;
  public float sensibilidad;
  public float volumen;
  public string ultimoLogin;
  public bool musica;
  public bool sombras;
}

[Serializable]
public class Achievement {
  public string descripcionEsp;
  public string descripcionIng;
  public float progreso;
  public float objetivo;
  public int estrellas;
  public bool completado;

  public Achievement(string descripcionEsp, string descripcionIng, float progreso, float objetivo, int estrellas,
                     bool completado) {
    this.descripcionEsp = descripcionEsp;
    this.descripcionIng = descripcionIng;
    this.progreso = progreso;
    this.objetivo = objetivo;
    this.estrellas = estrellas;
    this.completado = completado;
  }
}

[Serializable]
public class GameAchievements {
  public List<Achievement> levelAchievements;
  public List<Achievement> jumpAchievements;
  public List<Achievement> platformAchievements;
  public List<Achievement> consecutivePlatformsAchievements;
  public List<Achievement> dieAchievements;
  public List<Achievement> secChancesAchievements;
  public List<Achievement> maxLevelsAchievements;
  public List<Achievement> daysAchievements;
  public List<Achievement> consDaysAchievements;
}

[Serializable]
public class ColorPattern {
  public float[] player;
  public float[] plataforma;
  public float[] eje;
  public float[] muerte;
  public float[] gradienteMin;
  public float[] gradienteMax;

  public ColorPattern(float[] player, float[] plataforma, float[] eje, float[] muerte, float[] gradienteMin,
                      float[] gradienteMax) {
    this.player = player;
    this.plataforma = plataforma;
    this.eje = eje;
    this.muerte = muerte;
    this.gradienteMin = gradienteMin;
    this.gradienteMax = gradienteMax;
  }
}

[Serializable]
public class GameSettings {
  public List<ColorPattern> usedPatterns;
  public ColorPattern currentPattern;
}

namespace Earlier {
// GameData before the counters were added; written under the name "GameData".
[Serializable]
public class GameData {
  public int level;
  public int maxScore;
  public int previousScore;
  public int reinicios;
  public int vidas;
  public float sensibilidad;
  public float volumen;
}
}

// Reads records whatever library the file names, and writes Earlier.GameData as GameData.
sealed class AnyLibrary : SerializationBinder {
  static readonly Dictionary<string, Type> types = new Dictionary<string, Type> {
    {"GameData", typeof(GameData)}, {"Achievement", typeof(Achievement)},
    {"GameAchievements", typeof(GameAchievements)}, {"ColorPattern", typeof(ColorPattern)},
    {"GameSettings", typeof(GameSettings)}, {"Achievement[]", typeof(Achievement[])},
    {"ColorPattern[]", typeof(ColorPattern[])},
  };

  public override Type BindToType(string assemblyName, string typeName) {
    Type t;
    if (types.TryGetValue(typeName, out t)) return t;
    const string list = "System.Collections.Generic.List`1[[";
    if (typeName.StartsWith(list)) {
      string element = typeName.Substring(list.Length).Split(',', ']')[0].Trim();
      if (element == "Achievement") return typeof(List<Achievement>);
      if (element == "ColorPattern") return typeof(List<ColorPattern>);
    }
    throw new SerializationException("not a save-file class: " + typeName);
  }

  public override void BindToName(Type type, out string assemblyName, out string typeName) {
    assemblyName = null;
    typeName = type == typeof(Earlier.GameData) ? "GameData" : null;
  }
}

static class Cases {
  static string Fill(string pattern, int n) { return pattern.Replace("{}", n.ToString(CultureInfo.InvariantCulture)); }

  public static GameData SampleGameData() {
    return new GameData {
      level = 27, maxScore = 15230, previousScore = 640, reinicios = 2, vidas = 3, estrellas = 812,
      vecesAbierto = 41, saltosHechos = 9150, plataformasPasadas = 4480, maxPlataformasPasadasSeguidas = 17,
      vecesMuerto = 133, segundasOportunidades = 12, maxLevelsSeguidos = 6, diasJugados = 19,
      diasJugadosSeguidos = 4, sensibilidad = 1.4f, volumen = 0.75f, ultimoLogin = "03/14/2026 09:26:53",
      musica = true, sombras = true,
    };
  }

  public static string LongUnicode() {
    var b = new StringBuilder();
    while (Encoding.UTF8.GetByteCount(b.ToString()) <= 300) b.Append("Último día jugado — 日本語のテキスト ✓ ");
    return b.ToString();
  }

  static readonly string[][] texts = {
    new[] {"Completa {} niveles", "Complete {} levels"},
    new[] {"Salta {} veces", "Jump {} times"},
    new[] {"Esquiva {} obstáculos", "Dodge {} obstacles"},
    new[] {"Esquiva {} obstáculos seguidos", "Dodge {} consecutive obstacles"},
    new[] {"Muere {} veces", "Die {} times"},
    new[] {"Intenta de nuevo un nivel {} veces", "Try again a level {} times"},
    new[] {"Completa {} niveles seguidos", "Complete {} consecutive levels"},
    new[] {"Juega {} días distintos", "Play {} different days"},
    new[] {"Juega {} días seguidos", "Play {} consecutive days"},
  };

  static readonly int[][] entries = {
    new[] {1, 1, 5, 5, 10, 10, 15, 15, 20, 20, 25, 25, 30, 30, 35, 35, 40, 40, 45, 45, 50, 50, 55, 55, 60, 60,
           65, 65, 70, 70, 75, 75, 80, 80, 85, 85},
    new[] {100, 5, 250, 10, 500, 15, 750, 20, 1000, 25, 1250, 30, 1500, 35, 1750, 40, 2000, 45, 2500, 50, 3000,
           60, 5000, 100, 10000, 200, 15000, 300, 20000, 500},
    new[] {50, 5, 150, 15, 300, 25, 500, 40, 750, 50, 1000, 60, 1500, 70, 2000, 80, 3000, 100, 5000, 150, 10000,
           200, 15000, 300, 20000, 500},
    new[] {6, 5, 8, 15, 10, 25, 12, 35, 14, 45, 16, 65, 18, 80, 20, 100},
    new[] {10, 5, 25, 10, 50, 15, 75, 20, 100, 25, 150, 40, 200, 50},
    new[] {5, 5, 10, 10, 20, 15, 30, 20, 50, 30, 75, 40, 100, 50, 125, 75, 150, 85, 175, 120, 200, 150},
    new[] {3, 5, 5, 20, 7, 35, 9, 50, 11, 75, 13, 100, 15, 150, 17, 200, 19, 300, 21, 500},
    new[] {3, 5, 5, 15, 10, 30, 15, 40, 20, 50, 30, 65, 45, 110, 60, 220},
    new[] {3, 5, 5, 20, 10, 50, 15, 75, 20, 100, 30, 120, 45, 250, 60, 300},
  };

  // The catalogue in nine lists, each entry at (index % 3) * progress of its target.
  public static GameAchievements SampleCatalogue(float progress) {
    var lists = new List<Achievement>[9];
    for (int l = 0; l < 9; ++l) {
      lists[l] = new List<Achievement>();
      for (int i = 0; i * 2 < entries[l].Length; ++i) {
        int target = entries[l][2 * i];
        bool single = l == 0 && target == 1;
        float objetivo = target;
        float progreso = (float)(i % 3) * progress * objetivo;
        lists[l].Add(new Achievement(single ? "Completa 1 nivel" : Fill(texts[l][0], target),
                                     single ? "Complete 1 level" : Fill(texts[l][1], target), progreso, objetivo,
                                     entries[l][2 * i + 1], progreso >= objetivo));
      }
    }
    return new GameAchievements {
      levelAchievements = lists[0], jumpAchievements = lists[1], platformAchievements = lists[2],
      consecutivePlatformsAchievements = lists[3], dieAchievements = lists[4], secChancesAchievements = lists[5],
      maxLevelsAchievements = lists[6], daysAchievements = lists[7], consDaysAchievements = lists[8],
    };
  }

  static ColorPattern Pattern(float[] c) {
    Func<int, float[]> rgb = i => new[] {c[3 * i], c[3 * i + 1], c[3 * i + 2]};
    return new ColorPattern(rgb(0), rgb(1), rgb(2), rgb(3), rgb(4), rgb(5));
  }

  public static GameSettings SampleSettings() {
    var s = new GameSettings { usedPatterns = new List<ColorPattern>() };
    s.usedPatterns.Add(Pattern(new[] {1f, 0.65f, 0f, 0.15f, 0.15f, 0.15f, 1f, 1f, 1f, 0.89f, 0.096f, 0.096f, 0.37f,
                                      0.37f, 0.37f, 0.87f, 0.87f, 0.87f}));
    s.usedPatterns.Add(Pattern(new[] {0.05098039f, 0.2313726f, 0.4f, 0.9333333f, 0.5882353f, 0.2941177f, 0.9568627f,
                                      0.827451f, 0.3686275f, 0.9764706f, 0.3411765f, 0.2196078f, 0.9803922f,
                                      0.9411765f, 0.7921569f, 1f, 0.9007469f, 0.5235849f}));
    s.usedPatterns.Add(Pattern(new[] {0.6f, 0.5f, 1f, 0.6f, 0.98f, 1f, 1f, 1f, 0.5f, 1f, 0.58f, 1f, 1f, 0.79f, 0.97f,
                                      1f, 1f, 0.71f}));
    s.currentPattern = s.usedPatterns[s.usedPatterns.Count - 1];
    return s;
  }

  public static object Build(string name) {
    switch (name) {
      case "game_data": return SampleGameData();
      case "game_data_empty": return new GameData();
      case "game_data_unicode": {
        var d = SampleGameData();
        d.ultimoLogin = LongUnicode();
        return d;
      }
      case "game_data_earlier":
        return new Earlier.GameData {
          level = 9, maxScore = 500, previousScore = 40, reinicios = 4, vidas = 2, sensibilidad = 1.5f,
          volumen = 0.25f,
        };
      case "achievements": return SampleCatalogue(0.5f);
      case "achievements_fresh": return SampleCatalogue(0f);
      case "achievements_missing_list": {
        var a = SampleCatalogue(0.5f);
        a.consDaysAchievements = null;
        return a;
      }
      case "achievements_capacity": {
        // Capacities past the count: a run of 297 null slots and one of 7.
        var a = new GameAchievements {
          levelAchievements = new List<Achievement>(300), jumpAchievements = new List<Achievement>(10),
        };
        for (int i = 0; i < 3; ++i) {
          a.levelAchievements.Add(new Achievement("nivel " + i, "level " + i, i, 10, i, false));
          a.jumpAchievements.Add(new Achievement("salto " + i, "jump " + i, i, 20, i, true));
        }
        return a;
      }
      case "settings": return SampleSettings();
    }
    throw new ArgumentException("unknown case " + name);
  }
}

// Writes a record as torre-save dump does.
sealed class JsonWriter {
  readonly StringBuilder o = new StringBuilder();
  readonly Dictionary<object, int> seen = new Dictionary<object, int>(new Identity());
  readonly Dictionary<object, int> ids = new Dictionary<object, int>(new Identity());
  int nextId = 1;

  sealed class Identity : IEqualityComparer<object> {
    bool IEqualityComparer<object>.Equals(object a, object b) { return ReferenceEquals(a, b); }
    public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
  }

  static bool IsRecord(object v) { return v != null && v.GetType().IsClass && !(v is string) && !(v is Array) && !IsList(v); }
  static bool IsList(object v) { return v.GetType().IsGenericType && v.GetType().GetGenericTypeDefinition() == typeof(List<>); }
  static FieldInfo[] Fields(object v) { return (FieldInfo[])FormatterServices.GetSerializableMembers(v.GetType()); }

  void Count(object v) {
    if (v == null || v is string) return;
    if (IsRecord(v)) {
      int n;
      seen.TryGetValue(v, out n);
      seen[v] = n + 1;
      if (n > 0) return;
      foreach (var f in Fields(v)) Count(f.GetValue(v));
    } else if (v is System.Collections.IEnumerable) {
      foreach (var e in (System.Collections.IEnumerable)v) Count(e);
    }
  }

  public string Write(object root) {
    Count(root);
    Value(root);
    return o.ToString();
  }

  void Value(object v) {
    if (v == null) { o.Append("null"); return; }
    if (v is string) { Text((string)v); return; }
    if (v is int) { o.Append(((int)v).ToString(CultureInfo.InvariantCulture)); return; }
    if (v is float) { o.Append(((float)v).ToString("R", CultureInfo.InvariantCulture)); return; }
    if (v is bool) { o.Append((bool)v ? "true" : "false"); return; }
    if (v is System.Collections.IEnumerable) {
      o.Append('[');
      bool first = true;
      foreach (var e in (System.Collections.IEnumerable)v) {
        if (!first) o.Append(',');
        first = false;
        Value(e);
      }
      o.Append(']');
      return;
    }
    int id;
    if (ids.TryGetValue(v, out id)) { o.Append("{\"$ref\":").Append(id).Append('}'); return; }
    o.Append("{\"$class\":");
    Text(v.GetType().Name);
    if (seen[v] > 1) {
      ids[v] = nextId;
      o.Append(",\"$id\":").Append(nextId++);
    }
    foreach (var f in Fields(v)) {
      o.Append(',');
      Text(f.Name);
      o.Append(':');
      Value(f.GetValue(v));
    }
    o.Append('}');
  }

  void Text(string s) {
    o.Append('"');
    foreach (char c in s) {
      if (c == '"' || c == '\\') o.Append('\\').Append(c);
      else if (c < 0x20) o.Append("\\u").Append(((int)c).ToString("x4"));
      else o.Append(c);
    }
    o.Append('"');
  }
}

public static class TorreInterop {
  static BinaryFormatter Formatter() { return new BinaryFormatter { Binder = new AnyLibrary() }; }

  static object Read(string file) {
    using (var s = File.OpenRead(file)) return Formatter().Deserialize(s);
  }

  static void Bench(string file, int n) {
    object record = Read(file);
    var f = Formatter();
    var buffer = new MemoryStream();
    f.Serialize(buffer, record);
    byte[] bytes = buffer.ToArray();
    for (int i = 0; i < Math.Max(50, n / 10); ++i) {
      buffer.SetLength(0);
      f.Serialize(buffer, record);
      f.Deserialize(new MemoryStream(bytes));
    }
    var watch = Stopwatch.StartNew();
    for (int i = 0; i < n; ++i) {
      buffer.SetLength(0);
      f.Serialize(buffer, record);
    }
    double encode = watch.Elapsed.TotalMilliseconds * 1000.0 / n;
    watch.Restart();
    for (int i = 0; i < n; ++i) f.Deserialize(new MemoryStream(bytes));
    double decode = watch.Elapsed.TotalMilliseconds * 1000.0 / n;
    Console.WriteLine("encode_us " + encode.ToString("R", CultureInfo.InvariantCulture));
    Console.WriteLine("decode_us " + decode.ToString("R", CultureInfo.InvariantCulture));
  }

  public static int Main(string[] args) {
    Console.OutputEncoding = new UTF8Encoding(false);
    try {
      if (args.Length == 3 && args[0] == "write") {
        var stream = new MemoryStream();
        Formatter().Serialize(stream, Cases.Build(args[1]));
        File.WriteAllBytes(args[2], stream.ToArray());
        return 0;
      }
      if (args.Length == 2 && args[0] == "read") {
        Console.WriteLine(new JsonWriter().Write(Read(args[1])));
        return 0;
      }
      if (args.Length == 3 && args[0] == "bench") {
        Bench(args[1], int.Parse(args[2], CultureInfo.InvariantCulture));
        return 0;
      }
      Console.Error.WriteLine("usage: TorreInterop.exe write CASE FILE | read FILE | bench FILE N");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
      return 1;
    }
  }
}
