// Writes NRBF fixtures with the .NET binary formatter and reads files written by our encoder.
//   mono Golden.exe write OUTDIR      writes every fixture (*.nrbf) with its expected record (*.json)
//   mono Golden.exe read FILE         reads a UserData file (any library name) and prints it as JSON
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class UserData
{
    public double playerMoney = 200;
    public string playerName = "You";
    public int playerRanking = 15015;
    public bool firstInGame = true;
    public string[] purchasedHero = new string[] { "Hero_R_Lv1", "Hero_M_Lv1", "Hero_M_Lv2" };
    public string[] lookedHero = new string[] { "Hero_R_Lv1", "Hero_M_Lv1", "Hero_M_Lv2" };
    public int numFreeWarrior = 0;
    public int numFreeArcher = 0;
    public int wasBoughtWarrior = 0;
    public int wasBoughtArcher = 0;
    public string[] chessNames = new string[] { "Hero_M_Lv1" };
    public int[] chess_XBoard = new int[] { 2 };
    public int[] chess_YBoard = new int[] { 2 };
    public string[] monsterNames;
    public int[] monster_XBoard;
    public int[] monster_YBoard;
    public int indexOfMonsterData = 0;
    public int bossHealth = 5000;
    public int bossDamege = 50;
    public int numMeteoriteSkill = 10;
    public int numElectricBallSkill = 10;
    public bool isAgree = false;
    public bool isFirstOOA = true;
    public float timeScale = 1.1f;
    public int numGameWin = 0;
    public int gameIndex = 1;
    public bool soundOn = true;
    public bool vibrateOn = true;
    public float sensitivity = 0.7f;
    public ulong lastSpinTime = (ulong)new DateTime(2001, 1, 1).Ticks;
    public ulong lastRewardWeekTime = (ulong)new DateTime(2001, 1, 1).Ticks;
    public int lastDay = -1;
    public int wasPurcharInToday = 0;
    public int numKey = 0;
}

[Serializable]
public class BrixGameConfig
{
    public string notificationTitle = "We miss you!";
    public string notificationDesc = "Come back! Come back! Come back!";
    public bool isInternetConnectionRequired = false;
}

[Serializable]
public class Nested
{
    public int a = 7;
    public string s = "nested";
}

// The same 34 fields in reverse order, plus extra members of other kinds the reader must skip.
[Serializable]
public class UserDataReordered
{
    public int numKey = 4;
    public int wasPurcharInToday = 1;
    public int lastDay = 3;
    public ulong lastRewardWeekTime = 638000000000000000UL;
    public ulong lastSpinTime = 638000000000000001UL;
    public float sensitivity = 0.25f;
    public bool vibrateOn = false;
    public bool soundOn = false;
    public int gameIndex = 42;
    public int numGameWin = 0;
    public float timeScale = 1.5f;
    public bool isFirstOOA = true;
    public bool isAgree = true;
    public int numElectricBallSkill = 2;
    public int numMeteoriteSkill = 3;
    public int bossDamege = 120;
    public int bossHealth = 9000;
    public int indexOfMonsterData = 40;
    public int[] monster_YBoard = new int[] { 6 };
    public int[] monster_XBoard = new int[] { 0 };
    public string[] monsterNames = new string[] { "BlueBoss" };
    public int[] chess_YBoard = new int[] { 0, 1 };
    public int[] chess_XBoard = new int[] { 4, 3 };
    public string[] chessNames = new string[] { "Hero_R_Lv3", "Hero_M_Lv4" };
    public int wasBoughtArcher = 5;
    public int wasBoughtWarrior = 6;
    public int numFreeArcher = 1;
    public int numFreeWarrior = 2;
    public string[] lookedHero = new string[] { "Hero_R_Lv1" };
    public string[] purchasedHero = new string[] { "Hero_R_Lv1", "Hero_R_Lv3", "Hero_M_Lv4" };
    public bool firstInGame = false;
    public int playerRanking = 1;
    public string playerName = "Reordered";
    public double playerMoney = 98765;
    // Members the game does not know: every other record kind the formatter writes.
    public object boxedDouble = 2.5;
    public object boxedString = "boxed";
    public object nothing = null;
    public DateTime when = new DateTime(2020, 2, 29, 12, 0, 0, DateTimeKind.Utc);
    public decimal money = 12.34m;
    public char letter = 'é';
    public TimeSpan span = TimeSpan.FromMinutes(90);
    public List<int> list = new List<int> { 1, 2, 3 };
    public Nested first = new Nested();
    public Nested second = new Nested();
    public Nested[] nestedArray = new Nested[] { new Nested(), null, null, null };
    public int[][] jagged = new int[][] { new int[] { 1 }, null, new int[] { 2, 3 } };
    public int[,] grid = new int[,] { { 1, 2 }, { 3, 4 } };
    public object[] objects = new object[] { "Hero_R_Lv1", 5, null, null };
    public string[] manyNulls;
    public byte[] bytes = new byte[] { 1, 2, 3 };
}

class RenameBinder : SerializationBinder
{
    public string Assembly;
    public Dictionary<Type, string> Names = new Dictionary<Type, string>();
    public override void BindToName(Type t, out string assemblyName, out string typeName)
    {
        assemblyName = t.Assembly == typeof(UserData).Assembly ? Assembly : null;
        string n;
        typeName = Names.TryGetValue(t, out n) ? n : null;
    }
    public override Type BindToType(string assemblyName, string typeName) { return null; }
}

// Reads a UserData whatever library name the file records.
class AnyLibraryBinder : SerializationBinder
{
    public override Type BindToType(string assemblyName, string typeName)
    {
        if (typeName == "UserData") return typeof(UserData);
        if (typeName == "BrixGameConfig") return typeof(BrixGameConfig);
        return Type.GetType(typeName + ", " + assemblyName);
    }
}

static class Golden
{
    static string Json(object o)
    {
        var sb = new StringBuilder("{\n");
        var fields = o.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance);
        for (int i = 0; i < fields.Length; i++)
        {
            sb.Append("  \"").Append(fields[i].Name).Append("\": ").Append(Value(fields[i].GetValue(o)));
            sb.Append(i + 1 < fields.Length ? ",\n" : "\n");
        }
        return sb.Append("}\n").ToString();
    }

    static string Value(object v)
    {
        if (v == null) return "null";
        if (v is string) return Str((string)v);
        if (v is bool) return (bool)v ? "true" : "false";
        if (v is double) return ((double)v).ToString("R", CultureInfo.InvariantCulture);
        if (v is float) return ((float)v).ToString("R", CultureInfo.InvariantCulture);
        if (v is int) return ((int)v).ToString(CultureInfo.InvariantCulture);
        if (v is ulong) return ((ulong)v).ToString(CultureInfo.InvariantCulture);
        if (v is Array)
        {
            var parts = new List<string>();
            foreach (var e in (Array)v) parts.Add(Value(e));
            return "[" + string.Join(", ", parts) + "]";
        }
        return Str(v.ToString());
    }

    static string Str(string s)
    {
        var sb = new StringBuilder("\"");
        foreach (char c in s)
        {
            if (c == '"' || c == '\\') sb.Append('\\').Append(c);
            else if (c < 0x20) sb.AppendFormat("\\u{0:x4}", (int)c);
            else sb.Append(c);
        }
        return sb.Append('"').ToString();
    }

    static void Write(string dir, string name, object graph, BinaryFormatter f, object expected)
    {
        using (var s = File.Create(Path.Combine(dir, name + ".nrbf"))) f.Serialize(s, graph);
        if (expected != null) File.WriteAllText(Path.Combine(dir, name + ".json"), Json(expected), new UTF8Encoding(false));
        Console.WriteLine("wrote " + name);
    }

    static UserData FromReordered(UserDataReordered r)
    {
        var u = new UserData();
        foreach (var f in typeof(UserData).GetFields())
            f.SetValue(u, typeof(UserDataReordered).GetField(f.Name).GetValue(r));
        return u;
    }

    static int Main(string[] args)
    {
        if (args.Length == 2 && args[0] == "write")
        {
            string dir = args[1];
            var plain = new BinaryFormatter();

            Write(dir, "defaults", new UserData(), plain, new UserData());

            var m = new UserData();
            string boss = "Monster_M_Lv1";
            m.playerMoney = 1234567890123.0;
            m.playerName = "Zoë \"勇者\" \\ 🙂";
            m.gameIndex = 17;
            m.numKey = 3;
            m.lastDay = 5;
            m.timeScale = 1.2f;
            m.sensitivity = 0.1f;
            m.lastSpinTime = 638400000000000000UL;
            m.lastRewardWeekTime = ulong.MaxValue;
            m.monsterNames = new string[] { boss, "Monster_R_Lv2", boss, boss };
            m.monster_XBoard = new int[] { 0, 1, 2, 3 };
            m.monster_YBoard = new int[] { 3, 4, 5, 6 };
            m.indexOfMonsterData = 17;
            m.chessNames = new string[] { "Hero_M_Lv1", "Hero_R_Lv1", "Hero_M_Lv1" };
            m.chess_XBoard = new int[] { 0, 4, 2 };
            m.chess_YBoard = new int[] { 0, 1, 2 };
            Write(dir, "monsters", m, plain, m);
            m.purchasedHero = m.lookedHero;  // from here on the same array object twice

            var other = new BinaryFormatter();
            other.Binder = new RenameBinder { Assembly = "OtherGame, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null" };
            Write(dir, "otherlib", m, other, m);

            var n = new UserData();
            n.playerName = null;
            n.purchasedHero = new string[0];
            n.lookedHero = null;
            n.chessNames = new string[0];
            n.chess_XBoard = new int[0];
            n.chess_YBoard = new int[0];
            n.monsterNames = new string[] { null, "Monster_M_Lv1", null, null, null };
            n.monster_XBoard = new int[0];
            n.monster_YBoard = null;
            Write(dir, "nullempty", n, plain, n);

            // A null in every string member and array: single nulls, a short run, a run past 255.
            var ns = new UserData();
            ns.playerName = null;
            ns.purchasedHero = new string[] { null };
            ns.lookedHero = new string[] { "Hero_M_Lv1", null, "Hero_M_Lv1" };
            ns.chessNames = new string[300];
            ns.chessNames[0] = "Hero_R_Lv1";
            ns.chessNames[299] = "Hero_M_Lv1";
            ns.monster_YBoard = new int[] { 1 };
            ns.monsterNames = new string[] { null, null, "Hero_R_Lv1", "Monster_M_Lv1" };
            ns.monster_XBoard = null;
            Write(dir, "nullstrings", ns, plain, ns);

            var w = new BinaryFormatter();
            w.TypeFormat = FormatterTypeStyle.TypesWhenNeeded;
            Write(dir, "typeswhenneeded", m, w, m);

            var r = new UserDataReordered();
            r.manyNulls = new string[300];
            r.manyNulls[299] = "last";
            var rb = new BinaryFormatter();
            var binder = new RenameBinder { Assembly = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null" };
            binder.Names[typeof(UserDataReordered)] = "UserData";
            rb.Binder = binder;
            Write(dir, "reordered", r, rb, FromReordered(r));

            Write(dir, "wrongtype", new BrixGameConfig(), plain, null);
            var cfg = new BrixGameConfig();
            cfg.notificationTitle = "Hi";
            cfg.isInternetConnectionRequired = true;
            Write(dir, "settings", cfg, plain, cfg);
            return 0;
        }
        if (args.Length == 2 && args[0] == "read")
        {
            var f = new BinaryFormatter();
            f.Binder = new AnyLibraryBinder();
            using (var s = File.OpenRead(args[1]))
            {
                object o = f.Deserialize(s);
                Console.Write(Json(o));
            }
            return 0;
        }
        Console.Error.WriteLine("usage: Golden.exe write OUTDIR | read FILE");
        return 2;
    }
}
