# The contents of cartridge specifications (report 4): the model and the cost method in
# the header, one group line a specification (its subtotal on the right), and the lines.
Page rptSpec Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(2) Left=20 Top=18 Width=556 Height=20 Caption="Содержание спецификаций картриджа" FontSize=14 FontBold=True Alignment=2
Label lbReport(0) Left=20 Top=40 Width=556 Height=18 Caption="Картридж" FontSize=12 FontBold=True Alignment=2
Label lbReport(3) Left=20 Top=60 Width=230 Height=15 Caption="Метод подсчета цен комплектующих" FontSize=10
Label lbReport(1) Left=250 Top=60 Width=100 Height=15 Caption="FIFO" FontSize=10 FontBold=True
Frame fmHeader Left=20 Top=80 Width=556.6 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=30 Height=24 Caption="№ п/п" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(21) Left=29.3 Top=0 Width=110 Height=24 Caption="Группа" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(22) Left=138.6 Top=0 Width=205 Height=24 Caption="Комплектующая" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(23) Left=342.9 Top=0 Width=45 Height=24 Caption="ед.изм." BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(24) Left=387.2 Top=0 Width=50 Height=24 Caption="Кол-во" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(0) Left=436.5 Top=0 Width=60 Height=24 Caption="Цена" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(1) Left=495.8 Top=0 Width=60.8 Height=24 Caption="Сумма" BorderStyle=1 Alignment=2 FontSize=9.75
End
Label lbGroup1(0) Left=20 Top=106 Width=495.8 Height=15 Caption="" FontSize=9 FontBold=True
Label lbGroupS1(0) Left=515.8 Top=106 Width=60.8 Height=15 Caption="" FontSize=9 FontBold=True Alignment=1
Label lbData1(0) Left=20 Top=121 Width=30 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=49.3 Top=121 Width=110 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=158.6 Top=121 Width=205 Height=15 Caption=" " BorderStyle=1
Label lbData4(0) Left=362.9 Top=121 Width=45 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData5(0) Left=407.2 Top=121 Width=50 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=456.5 Top=121 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData7(0) Left=515.8 Top=121 Width=60.8 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame fmFooter Left=20 Top=790 Width=556.6 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption=""
  Label lbFooterF(1) Left=306.6 Top=2 Width=250 Height=14 Caption="" Alignment=1
End
