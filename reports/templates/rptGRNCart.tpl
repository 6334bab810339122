# The cartridge works journal (5) and the specifications journal (12) as the main window
# shows them: the filter block, seven columns, the receipt line under the journal of all
# works and of one specification type.
Page rptGRNCart Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(2) Left=20 Top=20 Width=70 Height=14 Caption="Промежуток с" FontSize=9
Label lbReport(0) Left=90 Top=20 Width=60 Height=14 Caption="Начало" FontSize=9 FontBold=True
Label lbReport(1) Left=150 Top=20 Width=20 Height=14 Caption="по" FontSize=9
Label lbReport(3) Left=170 Top=20 Width=60 Height=14 Caption="Конец" FontSize=9 FontBold=True
Label lbReport(4) Left=240 Top=18 Width=335.5 Height=16 Caption="Вид журнала" FontSize=11 FontBold=True Alignment=2
Label lbReport(5) Left=20 Top=40 Width=85 Height=13 Caption="Группа клиентов"
Label lbReport(6) Left=105 Top=40 Width=185 Height=13 Caption="" FontBold=True
Label lbReport(7) Left=300 Top=40 Width=45 Height=13 Caption="Клиент"
Label lbReport(8) Left=345 Top=40 Width=230.5 Height=13 Caption="" FontBold=True
Label lbReport(9) Left=20 Top=56 Width=85 Height=13 Caption="Производитель"
Label lbReport(10) Left=105 Top=56 Width=185 Height=13 Caption="" FontBold=True
Label lbReport(11) Left=300 Top=56 Width=70 Height=13 Caption="Тип картриджа"
Label lbReport(12) Left=370 Top=56 Width=205.5 Height=13 Caption="" FontBold=True
Frame fmHeader Left=20 Top=78 Width=555.5 Height=26
  Label lbReportF(20) Left=0 Top=0 Width=25 Height=26 Caption="№ п/п" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(21) Left=24.3 Top=0 Width=70 Height=26 Caption="Штрих-код" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=93.6 Top=0 Width=75 Height=26 Caption="Дата приема" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=167.9 Top=0 Width=95 Height=26 Caption="Картридж" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(23) Left=262.2 Top=0 Width=110 Height=26 Caption="Клиент" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=371.5 Top=0 Width=70 Height=26 Caption="Работник" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(2) Left=440.8 Top=0 Width=114.7 Height=26 Caption="Спецификация" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=20 Top=103.3 Width=25 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=44.3 Top=103.3 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData3(0) Left=113.6 Top=103.3 Width=75 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData4(0) Left=187.9 Top=103.3 Width=95 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData5(0) Left=282.2 Top=103.3 Width=110 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData6(0) Left=391.5 Top=103.3 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData7(0) Left=460.8 Top=103.3 Width=114.7 Height=15 Caption=" " BorderStyle=1 Alignment=0
Frame frReceive Left=20 Top=200 Width=555 Height=34 Visible=False
  Label lbReceive(0) Left=300 Top=15 Width=100 Height=15 Caption="Картриджи получил" FontSize=9
  Line lnReceive X1=400 Y1=30 X2=555 Y2=30
End
Frame fmFooter Left=20 Top=795 Width=555.5 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305.5 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
